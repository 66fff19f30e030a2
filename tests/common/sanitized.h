// Whether the tests are built with AddressSanitizer, whose programs need an
// address space that a limit (ulimit -v) would cut short and end a run on a
// bad access by a report of their own.
#pragma once

namespace vela_test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

} // namespace vela_test
