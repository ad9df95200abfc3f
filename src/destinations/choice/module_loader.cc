#include "destinations/choice/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "destinations/module/driver_module.h"
#include "destinations/screens/character_terminal_destination.h"
#include "runtime/console.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

// The module's folder as seen from the folder of the installed program, set by the build.
#ifndef BSTBENCH_DRIVER_MODULE_FROM_BIN
#define BSTBENCH_DRIVER_MODULE_FROM_BIN "../lib/bstbench"
#endif

namespace {

// The module's drivers share one slot among the program's end hooks.
void add_module_end_hook(void (*hook)()) {
  add_end_hook(end_hook_slot::driver_module, hook);
}

constexpr driver_host host = {&console_write, &console_flush, &add_module_end_hook};

// The folder of the program's own file, ending in '/'; empty when it cannot be told.
std::string program_folder() {
  std::string path(PATH_MAX, '\0');
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

// Why a module that was found could not be loaded; empty when none was found or it loaded.
std::string load_problem;
// The files looked at for the module, in order.
std::vector<std::string> places_looked;

// The module's drivers from the file `file`; null when it is not there or cannot be loaded.
const driver_factories* load_module_file(const std::string& file) {
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // A module that is there but does not load (a library it needs is missing, say) is
    // worth naming: the driver would otherwise look as if it had never been built.
    if (::access(file.c_str(), F_OK) == 0) {
      const char* reason = ::dlerror();
      load_problem = reason != nullptr ? reason : file;
    }
    return nullptr;
  }
  auto entry =
      reinterpret_cast<decltype(&bstbench_drivers_v4)>(::dlsym(module, driver_module_entry_name));
  if (entry == nullptr) {
    ::dlclose(module);
    load_problem = file + " has no " + driver_module_entry_name;
    return nullptr;
  }
  // The module stays loaded to the end: its drivers run until the program's last steps.
  return entry(&host);
}

// Looks for the module only beside the program (a build folder) and where the installation
// puts it, never along a search path: nothing outside the program chooses the code it runs.
const driver_factories* find_module() {
  const std::string folder = program_folder();
  if (folder.empty()) return nullptr;
  for (const std::string& place : {folder, folder + BSTBENCH_DRIVER_MODULE_FROM_BIN + "/"}) {
    // The program's folder holds no links (the system resolved it), so the short form names
    // the same file.
    places_looked.push_back(
        std::filesystem::path(place + driver_module_file).lexically_normal().string());
    if (const driver_factories* factories = load_module_file(places_looked.back())) {
      return factories;
    }
  }
  return nullptr;
}

// The module's drivers, loaded at the first call; null when there is no module.
const driver_factories* module() {
  static const driver_factories* const factories = find_module();
  return factories;
}

std::unique_ptr<picture_destination> not_built(const char* name) {
  if (module() == nullptr && load_problem.empty()) {
    // A program copied away from its module: the driver may well be built, elsewhere.
    std::string places;
    for (const std::string& place : places_looked) {
      places += (places.empty() ? "" : " and ") + place;
    }
    if (places.empty()) places = "nowhere: the program's own file cannot be told";
    tell(std::string("the ") + name + " graphics driver's module was not found; looked for " +
         places);
    return nullptr;
  }
  tell(std::string("the ") + name + " graphics driver is not part of this build");
  if (!load_problem.empty()) {
    tell("its module could not be loaded: " + load_problem);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<picture_destination> load_window_destination() {
  const driver_factories* drivers = module();
  if (drivers == nullptr || drivers->open_window == nullptr) return not_built("window");
  return drivers->open_window();
}

std::unique_ptr<picture_destination> load_terminal_destination() {
  // The module's driver shows an image, and starts only where the terminal shows images;
  // everywhere else, and in a build without the module, the character picture is drawn.
  const driver_factories* drivers = module();
  if (drivers != nullptr && drivers->open_terminal != nullptr) {
    if (auto driver = drivers->open_terminal()) return driver;
  }
  return open_character_terminal_destination();
}

std::unique_ptr<picture_destination> load_png_destination(const std::string& path) {
  const driver_factories* drivers = module();
  if (drivers == nullptr || drivers->open_png == nullptr) return not_built("png");
  return drivers->open_png(path);
}

std::unique_ptr<picture_destination> load_gif_destination(const std::string& path) {
  const driver_factories* drivers = module();
  if (drivers == nullptr || drivers->open_gif == nullptr) return not_built("gif");
  return drivers->open_gif(path);
}
