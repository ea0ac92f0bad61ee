// Fixed texts of the mail components.
#pragma once

namespace tarvo {

// Reported by every socket and message component through its Version property.
inline constexpr const char* msVersion = "2.0";

} // namespace tarvo
