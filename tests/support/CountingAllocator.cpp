// operator new and delete replaced for the whole program, counting the bytes held.
#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocatedBytes{0};
std::atomic<std::size_t> highestBytes{0};

// Each block starts with its size, so that delete can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = allocatedBytes += size;
    std::size_t peak = highestBytes.load();
    while (now > peak && !highestBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

// The block freed is the one malloc gave, the header included; the compiler sees only that
// delete's pointer came from new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* pointer) noexcept {
    if (pointer != nullptr) {
        void* block = static_cast<char*>(pointer) - kHeader;
        allocatedBytes -= *static_cast<std::size_t*>(block);
        std::free(block);
    }
}
#pragma GCC diagnostic pop

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace honokaze::testsupport {

std::size_t CountingAllocator::heldBytes() {
    return allocatedBytes.load();
}

std::size_t CountingAllocator::peakBytes() {
    return highestBytes.load();
}

void CountingAllocator::startPeak() {
    highestBytes = allocatedBytes.load();
}

}  // namespace honokaze::testsupport
