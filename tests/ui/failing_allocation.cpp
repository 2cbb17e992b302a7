/*
 * Replaces the global operator new and delete so that a test can make allocations fail from a
 * chosen one on. The new forms share one countdown and one count of refusals, the nothrow ones
 * turning the exception into null. Memory comes from malloc, so each delete form is a plain free.
 */
#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace ui::testing {
namespace {

// -1: never fail.
int allocationsUntilFailure = -1;
int refused = 0;

void* Allocate(std::size_t size) {
    // The countdown stops at 0, so failures go on until it is set again: after
    // FailAllocationsFrom(2) two allocations pass and the third and later ones are refused.
    if (allocationsUntilFailure == 0) {
        ++refused;
        throw std::bad_alloc();
    }
    if (allocationsUntilFailure > 0) --allocationsUntilFailure;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void FailAllocationsFrom(int n) {
    allocationsUntilFailure = n;
    refused = 0;
}
void StopFailingAllocations() {
    // The count of refusals is kept, to be read after failing has stopped.
    allocationsUntilFailure = -1;
}
int RefusedAllocations() {
    return refused;
}

}  // namespace ui::testing

// Every form is replaced, so that no allocation is paired with another allocator's release.
void* operator new(std::size_t size) {
    return ui::testing::Allocate(size);
}
void* operator new[](std::size_t size) {
    return ui::testing::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return ui::testing::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ui::testing::AllocateOrNull(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
