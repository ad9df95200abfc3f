#include "destinations/choice/destination_guard.h"

#include "runtime/messages.h"
#include "runtime/run_files.h"

bool destination_allowed(std::string_view setting, const std::string& path) {
  const std::string* role = run_file_named_by(path);
  if (role == nullptr) return true;
  tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + path + " is " + *role +
       " of this run, and a picture there would destroy it; graphics is off");
  return false;
}
