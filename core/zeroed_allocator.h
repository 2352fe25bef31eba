#pragma once
// An allocator for large tables that start as all zeros. A large block is mapped straight from
// the system, whose fresh pages read as zeros and take memory only once written, and an element
// made without a value is left as those zeros instead of being written. So a table costs memory
// only where something is stored. Only for types whose value-initialised object is all zero bits.
// (Under AddressSanitizer every block comes from calloc, so overruns are still caught.)

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    constexpr ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (Mapped(n)) {
            void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (Mapped(n)) {
            ::munmap(p, n * sizeof(T));
        } else {
            std::free(p);
        }
    }

    // Made without a value: the zeros are that value already.
    template <class U>
    void construct(U*) noexcept {
        static_assert(std::is_nothrow_default_constructible_v<U>);
    }
    // A copy of an element that is all zeros is not written either: copying a table copies
    // only what is stored in it, and the days never quoted stay memory never taken.
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 1 &&
                      (std::is_same_v<std::remove_cvref_t<Args>, U> && ...) &&
                      std::is_trivially_copyable_v<U>) {
            if (AllZeros(args...)) return;
        }
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept {
        return true;
    }

  private:
    template <class U>
    static bool AllZeros(const U& value) noexcept {
        unsigned char bytes[sizeof(U)];
        std::memcpy(bytes, &value, sizeof(U));
        for (unsigned char b : bytes) {
            if (b != 0) return false;
        }
        return true;
    }

    // Blocks of several pages are mapped; the heap would hand out (and write) reused memory.
    static bool Mapped(std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
        (void)n;
        return false;
#else
        return n * sizeof(T) >= 32 * 1024;
#endif
    }
};
