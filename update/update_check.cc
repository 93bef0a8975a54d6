// The schedule of the update check, the update server's address and the reading of its reply.
#include "update/update_check.h"

#include <cstdlib>

#include "settings/value_rules.h"
#include "update/http_fetch.h"

namespace quill {

int32_t UpdateIntervalDays(int32_t update_range) {
  switch (update_range) {
    case 0:
      return 1;
    case 1:
      return 7;
    case 2:
      return 30;
    case 3:
      return 90;
    case 4:
      return 180;
    default:
      return 30;
  }
}

bool UpdateCheckDue(const Settings& settings, int32_t now) {
  if (settings.update_range == kUpdateRangeNever) return false;
  const int64_t due_after =
      int64_t{settings.update_date} + int64_t{UpdateIntervalDays(settings.update_range)} * 86400;
  return int64_t{now} > due_after;
}

bool ScheduledUpdateCheckBuilt() { return QUILL_SCHEDULED_UPDATE_CHECK != 0; }

std::string UpdateServerAddress() {
  const char* server = std::getenv(kUpdateServerVariable);
  if (server != nullptr && *server != '\0') return server;
  return QUILL_UPDATE_SERVER;
}

std::string UpdateDataUrl() { return "http://" + UpdateServerAddress() + kUpdateDataPath; }

UpdateOutcome ReadUpdateReply(std::string_view reply, int version) {
  const int64_t newest = ReadNumberRule(reply);
  if (newest == 0) return UpdateOutcome::kConnectionProblem;
  return newest > version ? UpdateOutcome::kNewer : UpdateOutcome::kNone;
}

UpdateOutcome CheckNow() { return ReadUpdateReply(FetchText(UpdateDataUrl(), ProgramTitle())); }

}  // namespace quill
