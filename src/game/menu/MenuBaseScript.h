#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

/// Base of the scripts that a page tells when it opens and closes.
class MenuBaseScript : public Component {
public:
    virtual void TheMenuOpened() {}
    virtual void TheMenuClosed() {}
};

/// One page of a switcher, known by a value of that switcher's enumeration.
template <class Value>
struct PageRecord {
    static void Describe(TypeInfo<PageRecord>& type) {
        type.Field("PageValue", &PageRecord::PageValue)
            .Field("EnableObjects", &PageRecord::EnableObjects)
            .Field("BaseScripts", &PageRecord::BaseScripts)
            .Field("NeedBack", &PageRecord::NeedBack);
    }

    void SetShown(bool shown) const {
        for (const Ref<SceneObject>& object : EnableObjects) object->SetActive(shown);
    }
    void TellOpened() const {
        for (const Ref<MenuBaseScript>& script : BaseScripts) script->TheMenuOpened();
    }

    Value PageValue{};
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
    /// Escape leads from here to the home page. Off for pages that handle Escape themselves.
    bool NeedBack = false;
};

/// Hides the other pages and shows that one, which it returns. Throws when there is none.
template <class Value>
const PageRecord<Value>& ShowOnly(const std::vector<PageRecord<Value>>& pages, Value value) {
    const auto target =
        std::find_if(pages.begin(), pages.end(), [&](const auto& page) { return page.PageValue == value; });
    if (target == pages.end()) throw ContentError(fmt::format("There is no page {}", EnumName(value)));
    for (const PageRecord<Value>& page : pages)
        if (page.PageValue != value) page.SetShown(false);
    target->SetShown(true);
    return *target;
}

/// Whether Escape went down in this frame and no dialog holds it.
bool BackPressed();

} // namespace game
