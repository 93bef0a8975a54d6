// The desktop mode's start sequence and event loop.
#include "ui/desktop_start.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/config_file.h"
#include "settings/product.h"
#include "ui/desktop_state.h"
#include "ui/main_window.h"
#include "ui/update_check.h"

namespace quill {
namespace {

class DesktopApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The configuration file in the data folder, made when it does not exist yet; empty when the
// user has no data folder.
std::string ConfigurationPath() {
  const std::string base = platform::ApplicationDataFolder();
  if (base.empty()) return {};
  // Each level is made in turn: a fresh account may not even have the base folder yet.
  std::string folder;
  for (const std::string& level : {base, std::string(kMakerWord), std::string(kProgramBaseName)}) {
    folder = folder.empty() ? level : platform::WithFinalSeparator(folder) + level;
    platform::CreateFolder(folder);
  }
  return platform::WithFinalSeparator(folder) + "config.ini";
}

}  // namespace

void PrepareToolkit() {
  // GTK hides the pictures of menu items unless told to show them.
  g_object_set(gtk_settings_get_default(), "gtk-menu-images", TRUE, nullptr);
}

bool DisplayAvailable() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

MainWindow* StartDesktop(DesktopState& state, const std::vector<std::string>& start_paths) {
  Settings& settings = state.settings;
  if (wxDisplay::GetCount() > 0) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    settings.primary_screen = {screen.width, screen.height};
  }
  settings.configuration_path = ConfigurationPath();
  LoadConfiguration(settings);
  // The built-in pictures first, then what the chosen theme replaces of them.
  state.pictures = BuiltInImageSets();
  if (state.program_folder.empty()) state.program_folder = platform::ProgramFolder();
  if (state.theme_folder.empty()) state.theme_folder = ThemeFolder(state.program_folder);
  state.themes = ScanThemes(state.theme_folder);
  LoadTheme(state.theme_folder, state.themes, settings,
            {.large = true, .menu = true, .toolbar = true}, state.pictures);
  state.inputs.SetAcceptedExtensions(state.formats.AcceptedInputExtensions());

  auto* window = new MainWindow(state);
  window->Start();
  RunScheduledUpdateCheck(*window);
  // The files and folders the program was started with arrive as if dropped on the shown
  // window: the same filter, the same folder import with its dialog, and a path that does not
  // exist is left out without a word.
  window->DropPaths(start_paths);
  return window;
}

int RunDesktop(const std::vector<std::string>& start_paths) {
  const std::string no_display =
      std::string(kProgramBaseName) +
      ": no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that opens); "
      "convert from the console instead: " +
      kProgramBaseName + " -i <file or folder> -o <output folder>";
  if (!DisplayAvailable()) {
    platform::PrintErrorLine(no_display);
    return 1;
  }
  wxApp::SetInstance(new DesktopApp());
  int argc = 1;
  char name[] = "quillpix";
  char* argv[] = {name, nullptr};
  // A display that does not open makes the toolkit fail its start; its own message would say
  // less than ours.
  wxLog::EnableLogging(false);
  const bool started = wxEntryStart(argc, argv);
  wxLog::EnableLogging(true);
  if (!started) {
    platform::PrintErrorLine(no_display);
    return 1;
  }
  wxTheApp->CallOnInit();
  PrepareToolkit();
  {
    const std::unique_ptr<DialogService> dialogs = MakeSystemDialogs();
    DesktopState state(*dialogs);
    StartDesktop(state, start_paths);
    wxTheApp->OnRun();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}

}  // namespace quill
