#pragma once

#include "core/Bytes.h"

#include <functional>

namespace services {

/// The account service of another phone platform. No desktop has one, so there is no local back end.
/// It answers on the main thread.
class GameCenter {
public:
    struct Error {
        int Code = 0;
        std::string Message;
    };

    struct SavedGame {
        std::string DeviceName;
        std::string Name;
        std::string ModificationDate;
    };

    enum class PhotoSize { Small, Normal };

    virtual ~GameCenter() = default;

    /// The handler gets no error on success.
    virtual void SetAuthenticateHandler(std::function<void(std::optional<Error>)> handler) = 0;
    /// Answers with a picture file.
    virtual void LoadPhoto(PhotoSize size, std::function<void(std::optional<Error>, core::Bytes)> answer) = 0;
    virtual void SetSavedGameListeners(std::function<void(const SavedGame&)> modified,
                                       std::function<void(const std::vector<SavedGame>&)> conflicting) = 0;
};

} // namespace services
