// GTK as the dialogs' toolkit: starting it, the dialogs' look, their base
// units, mnemonic texts, and running its events beside SDL's.
#include <string>

#include "dialog_local.h"

namespace {

// How long a wait for GTK may last before SDL's events are looked at again.
constexpr guint kSdlPollMilliseconds = 10;

int programChanges = 0;

GtkCssProvider* DialogCss() {
  static GtkCssProvider* provider = nullptr;
  if (provider == nullptr) {
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  return provider;
}

// The dialog font first; the common stand-ins for the platform's dialog
// faces after it, so that the metrics stay close to what the template meant.
std::string DialogCssText(const std::string& fontFace, int fontPoints) {
  return "* { font-family: \"" + fontFace +
         "\", \"Tahoma\", \"Liberation Sans\", \"Arial\", sans-serif; font-size: " + std::to_string(fontPoints) +
         "pt; }\n"
         ".karnoby-dialog button { padding: 0px 6px; min-height: 0px; min-width: 0px; }\n"
         ".karnoby-dialog combobox button { padding: 0px 4px; min-height: 0px; }\n"
         ".karnoby-dialog radiobutton, .karnoby-dialog checkbutton { padding: 0px; min-height: 0px; }\n";
}

}  // namespace

bool OpenDialogToolkit() {
  static bool opened = false;
  if (!opened) opened = gtk_init_check(nullptr, nullptr) != FALSE;
  return opened;
}

std::string MnemonicText(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      shown += text[i] == '&' ? "&" : "_";
      if (text[i] == '&') continue;
    }
    shown += text[i] == '_' ? "__" : std::string(1, text[i]);
  }
  return shown;
}

ProgramChange::ProgramChange() { ++programChanges; }
ProgramChange::~ProgramChange() { --programChanges; }
bool ProgramChange::Active() { return programChanges > 0; }

void StyleDialogWindow(GtkWidget* window, const std::string& fontFace, int fontPoints) {
  const std::string css = DialogCssText(fontFace, fontPoints);
  gtk_css_provider_load_from_data(DialogCss(), css.c_str(), -1, nullptr);
  gtk_style_context_add_class(gtk_widget_get_style_context(window), "karnoby-dialog");
}

SIZE MeasureBaseUnits(GtkWidget* window) {
  PangoLayout* layout = gtk_widget_create_pango_layout(window, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  const LONG averageWidth = (width / 26 + 1) / 2;
  return {averageWidth > 0 ? averageWidth : 1, height > 0 ? height : 1};
}

bool RunPendingToolkitEvent() {
  if (gtk_events_pending() == FALSE) return false;
  gtk_main_iteration_do(FALSE);
  return true;
}

void FinishToolkitRequests() {
  GdkDisplay* display = gdk_display_get_default();
  if (display != nullptr) gdk_display_sync(display);
}

void WaitForToolkitEvent() {
  bool elapsed = false;
  const guint tick = g_timeout_add(
      kSdlPollMilliseconds,
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &elapsed);
  g_main_context_iteration(nullptr, TRUE);
  if (!elapsed) g_source_remove(tick);
}
