#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace core {

/// Blocks of memory that are given back to be handed out again, kept by size and by thread, so that objects made and
/// dropped in every frame (routine frames, their runs) cost no trip to the heap once play has warmed up.
namespace Recycling {

/// A block of at least `size` bytes, aligned as `new` aligns.
void* Take(std::size_t size);
/// Gives back a block that `Take` handed out for the same size, on any thread.
void Give(void* block, std::size_t size) noexcept;

} // namespace Recycling

/// An allocator over `Recycling`, for `std::allocate_shared` and the containers.
template <class T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(Recycling::Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { Recycling::Give(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

/// Lends out objects that keep what they hold from one use to the next (a list keeps its room), so that work done in
/// every frame, even work that calls itself again, has one of its own without allocating. One thread only.
template <class T>
class Lender {
public:
    /// The lent object; it goes back to the lender as it is left, so the borrower clears what it must.
    class Loan {
    public:
        explicit Loan(Lender& lender) : lender(lender), item(lender.Take()) {}
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan() { lender.spare.push_back(std::move(item)); }

        T& operator*() const { return *item; }
        T* operator->() const { return item.get(); }

    private:
        Lender& lender;
        std::unique_ptr<T> item;
    };

    Loan Borrow() { return Loan(*this); }

private:
    std::unique_ptr<T> Take() {
        if (spare.empty()) {
            // Room for this one to come back, so that giving it back cannot fail.
            spare.reserve(++made);
            return std::make_unique<T>();
        }
        std::unique_ptr<T> item = std::move(spare.back());
        spare.pop_back();
        return item;
    }

    std::vector<std::unique_ptr<T>> spare;
    std::size_t made = 0;
};

} // namespace core
