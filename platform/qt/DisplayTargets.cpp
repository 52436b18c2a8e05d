/*
 * Works out from four environment variables which platforms the toolkit will try, and words a
 * failure to open them as one line. PlatformsTried turns the variables into an ordered list of
 * names; UnopenedDisplayText cuts that list to those reached and has Named describe each. The
 * environment and the plugin test are passed in, so the text depends on nothing else.
 */
#include "DisplayTargets.h"

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// An unset variable and an empty one both come out as empty text; a std::string cannot be made
// from getenv's null.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type begin = 0;
  while (begin <= text.size()) {
    // Without the min, a missing separator would give npos, and end + 1 would wrap to 0 and start
    // the loop over. Empty parts are kept: "a;;b" gives "a", "" and "b".
    const std::string::size_type end = std::min(text.find(separator, begin), text.size());
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

// A prefix test, so that "wayland-egl" counts too.
bool IsWayland(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

std::string Named(const std::string& platform, const TStartEnvironment& env, TPlatformInstalled installed) {
  if (platform == "xcb") return env.display.empty() ? "an X display (DISPLAY is not set)" : "display " + env.display;
  if (IsWayland(platform)) {
    const std::string name = "Wayland display " + (env.waylandDisplay.empty() ? "wayland-0" : env.waylandDisplay);
    return installed(platform) ? name : name + " (the toolkit's Wayland plugin is not installed)";
  }
  return installed(platform) ? "platform " + platform : "platform " + platform + " (there is no such platform)";
}

// Where the toolkit looks for platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH,
// then "platforms" under each library path.
QStringList PluginFolders() {
  QStringList folders;
  if (const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !extra.isEmpty())
    folders += extra.split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& path : QCoreApplication::libraryPaths()) folders += path + QStringLiteral("/platforms");
  return folders;
}

}  // namespace

TStartEnvironment CurrentStartEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("XDG_SESSION_TYPE"), Variable("DISPLAY"),
          Variable("WAYLAND_DISPLAY")};
}

std::vector<std::string> PlatformsTried(const TStartEnvironment& env) {
  if (!env.qpaPlatform.empty()) {
    std::vector<std::string> names;
    // Options and empty entries drop out: "xcb:opt;;wayland" gives xcb, wayland. A lone ";" gives
    // an empty list, not the defaults below.
    for (const std::string& entry : Split(env.qpaPlatform, ';')) {
      const std::string name = entry.substr(0, entry.find(':'));
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }
  if (env.sessionType == "x11") return {"xcb"};
  if (env.sessionType == "wayland" || !env.waylandDisplay.empty()) return {"wayland", "xcb"};
  return {"xcb"};
}

bool PlatformInstalled(const std::string& name) {
  const QString key = QString::fromStdString(name);
  for (const QString& folder : PluginFolders()) {
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
      // metaData reads the keys without loading the plugin.
      const QJsonObject meta = QPluginLoader(folder + '/' + file).metaData().value(QStringLiteral("MetaData")).toObject();
      for (const QJsonValue k : meta.value(QStringLiteral("Keys")).toArray())
        if (k.toString().compare(key, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

std::string UnopenedDisplayText(const TStartEnvironment& env, TPlatformInstalled installed, std::size_t tried) {
  std::vector<std::string> platforms = PlatformsTried(env);
  // At least one name stays, even for tried = 0; the default, the largest size_t, cuts nothing.
  if (tried < platforms.size()) platforms.resize(std::max(tried, std::size_t{1}));
  if (platforms == std::vector<std::string>{"xcb"} && env.display.empty()) return "needs a display; DISPLAY is not set";
  std::string text = "cannot open";
  for (std::size_t i = 0; i < platforms.size(); ++i)
    text += (i == 0 ? " " : ", nor ") + Named(platforms[i], env, installed);
  if (platforms.empty()) text += " a display (QT_QPA_PLATFORM names no platform)";
  return text;
}
