#include "destinations/choice/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "destinations/module/built_modules.h"
#include "destinations/module/driver_module.h"
#include "destinations/screens/character_terminal_destination.h"
#include "runtime/console.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

// The modules' folder as seen from the folder of the installed program, set by the build.
#ifndef BSTBENCH_DRIVER_MODULE_FROM_BIN
#define BSTBENCH_DRIVER_MODULE_FROM_BIN "../lib/bstbench"
#endif

namespace {

// The modules' drivers share one slot among the program's end hooks.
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

// One module as the loader met it.
struct loaded_module {
  // The module's drivers; null when it was not found or did not load.
  const driver_factories* factories = nullptr;
  // The files looked at for the module, in order.
  std::vector<std::string> places_looked;
  // Why a module that was there could not be loaded; empty when none was found or it loaded.
  std::string load_problem;
};

// Loads the module from `file` into `module`; false when it is not there or cannot be loaded.
bool load_module_file(const std::string& file, loaded_module& module) {
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // A module that is there but does not load (a library it needs is missing, say) is
    // worth naming: the driver would otherwise look as if it had never been built.
    if (::access(file.c_str(), F_OK) == 0) {
      const char* reason = ::dlerror();
      module.load_problem = reason != nullptr ? reason : file;
    }
    return false;
  }
  auto entry =
      reinterpret_cast<decltype(&bstbench_drivers_v5)>(::dlsym(handle, driver_module_entry_name));
  if (entry == nullptr) {
    ::dlclose(handle);
    module.load_problem = file + " has no " + driver_module_entry_name;
    return false;
  }
  // The module stays loaded to the end: its driver runs until the program's last steps.
  module.factories = entry(&host);
  module.load_problem.clear();  // a module tried before in another place does not count
  return true;
}

// Looks for the module of `build` only beside the program (a build folder) and where the
// installation puts it, never along a search path: nothing outside the program chooses the code
// it runs. A driver that was not built has no module to look for.
loaded_module find_module(const module_build& build) {
  loaded_module module;
  const std::string folder = program_folder();
  if (!build.built || folder.empty()) return module;
  for (const std::string& place : {folder, folder + BSTBENCH_DRIVER_MODULE_FROM_BIN + "/"}) {
    // The program's folder holds no links (the system resolved it), so the short form names
    // the same file.
    module.places_looked.push_back(
        std::filesystem::path(place + build.file).lexically_normal().string());
    if (load_module_file(module.places_looked.back(), module)) break;
  }
  return module;
}

// The module of `build`, loaded at the first call for it.
template <const module_build& build>
const loaded_module& module() {
  static const loaded_module loaded = find_module(build);
  return loaded;
}

// Whether the system loader's reason `problem` is a shared object it could not find.
bool library_missing(const std::string& problem) {
  return problem.find("cannot open shared object file") != std::string::npos;
}

// Says why the driver of `build` cannot draw, as `module` was met; gives null.
std::unique_ptr<picture_destination> unavailable(const module_build& build,
                                                 const loaded_module& module) {
  const std::string driver = std::string("the ") + build.driver + " graphics driver";
  if (!build.built) {
    tell(driver + " is not part of this build");
  } else if (module.load_problem.empty() && module.factories == nullptr) {
    // A program copied away from its module: the driver is built, elsewhere.
    std::string places;
    for (const std::string& place : module.places_looked) {
      places += (places.empty() ? "" : " and ") + place;
    }
    if (places.empty()) places = "nowhere: the program's own file cannot be told";
    tell(driver + "'s module was not found; looked for " + places);
  } else if (library_missing(module.load_problem)) {
    // Installed without its recommended packages: name the one that brings the library.
    if (*build.package != '\0') {
      tell(driver + " needs " + build.package + " (apt-get install " + build.package + ")");
    } else {
      tell(driver + " needs the library " + build.library);
    }
    tell("its module could not be loaded: " + module.load_problem);
  } else if (!module.load_problem.empty()) {
    tell(driver + "'s module could not be loaded: " + module.load_problem);
  } else {
    tell(driver + "'s module " + module.places_looked.back() + " holds no " + build.driver +
         " graphics driver");
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<picture_destination> load_window_destination() {
  const loaded_module& loaded = module<window_module>();
  if (loaded.factories == nullptr || loaded.factories->open_window == nullptr) {
    return unavailable(window_module, loaded);
  }
  return loaded.factories->open_window();
}

std::unique_ptr<picture_destination> load_terminal_destination() {
  // The module's driver shows an image, and starts only where the terminal shows images;
  // everywhere else, and without the module, the character picture is drawn.
  const loaded_module& loaded = module<terminal_module>();
  if (loaded.factories != nullptr && loaded.factories->open_terminal != nullptr) {
    if (auto driver = loaded.factories->open_terminal()) return driver;
  }
  return open_character_terminal_destination();
}

std::unique_ptr<picture_destination> load_png_destination(const std::string& path) {
  const loaded_module& loaded = module<png_module>();
  if (loaded.factories == nullptr || loaded.factories->open_png == nullptr) {
    return unavailable(png_module, loaded);
  }
  return loaded.factories->open_png(path);
}

std::unique_ptr<picture_destination> load_gif_destination(const std::string& path) {
  const loaded_module& loaded = module<gif_module>();
  if (loaded.factories == nullptr || loaded.factories->open_gif == nullptr) {
    return unavailable(gif_module, loaded);
  }
  return loaded.factories->open_gif(path);
}
