// The update check without a window: when the scheduled check is due, where the update data file
// lies, and what the server's reply means for this version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/product.h"
#include "settings/settings.h"

namespace quill {

// The "Update Range" that never checks on schedule.
inline constexpr int32_t kUpdateRangeNever = 5;
inline constexpr char kUpdateDataPath[] = "/files/quillpix.dat";
// Replaces the update server of the build ("host" or "host:port") when set, for tests and for
// packagers who run a server of their own.
inline constexpr char kUpdateServerVariable[] = "QUILLPIX_UPDATE_SERVER";

// What check now tells the user.
enum class UpdateOutcome {
  kConnectionProblem,  // no reply, or one without a number
  kNewer,              // the server offers a newer version
  kNone,               // this version is the newest
};

// Days between scheduled checks for an "Update Range": 1, 7, 30, 90 and 180 for 0 to 4, and 30
// for any other value. (5 never checks; see UpdateCheckDue.)
int32_t UpdateIntervalDays(int32_t update_range);

// True when the scheduled check asks the user: "Update Range" is not 5 and `now` is strictly
// later than "Update Date" plus the interval. Both are program dates (seconds).
bool UpdateCheckDue(const Settings& settings, int32_t now);

// False in a build made without the scheduled check (distributions that update the program
// themselves); the check on demand stays.
bool ScheduledUpdateCheckBuilt();

// The update server, "host" or "host:port": the environment's QUILLPIX_UPDATE_SERVER when it is
// set and not empty, else the build's.
std::string UpdateServerAddress();

// "http://", the update server and the update data file's path.
std::string UpdateDataUrl();

// Reads the first characters of the update data file as a number (blanks and tabs skipped, a
// sign, "$" for hexadecimal and "%" for binary digits, else decimal) and compares it with
// `version`: 0 is a connection problem, a greater number a newer version.
UpdateOutcome ReadUpdateReply(std::string_view reply, int version = kVersionNumber);

// Fetches the update data file with the program title as user agent and reads the reply. Takes
// up to the fetch's time-out: call it off the window's thread.
UpdateOutcome CheckNow();

}  // namespace quill
