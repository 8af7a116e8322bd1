#pragma once
// The visual styles the executable carries, registered by the names stored in them, and the one
// applied to the whole application. Styles are looked for in one resource directory, which the
// executable names: a build without style resources simply has none there.

#include <QString>
#include <QStringList>
#include <vector>

namespace qtui {

class StyleManager {
 public:
  explicit StyleManager(QString resourceDirectory);

  // Makes the style of that name (ignoring case) the application's look and returns true; returns
  // false when no such style is registered, after an error box when showErrorDialog is set. The
  // first call registers the directory's styles; a style file that can't be read raises
  // rtl::EStyleEngineException "Unable to load style '<file>'" (several: "Unable to load styles:
  // <file>, <file>").
  bool TrySetStyle(const QString& name, bool showErrorDialog);

  // The registered style names, registering first if that is still pending.
  QStringList StyleNames();
  // The applied style's name; empty while the system look is in force.
  QString ActiveStyleName() const { return active_; }

 private:
  struct Registered {
    QString name;
    QString resourceName;
    QString path;
  };

  void DiscoverStyles();
  void Apply(const Registered& registered);

  QString directory_;
  bool discovered_ = false;
  std::vector<Registered> registered_;
  QString active_;
};

// The error box for a style that is not registered: caption "Error", the error icon and one
// button "&Close". Returns once the user has closed it.
void ShowStyleNotFound(const QString& name);

}  // namespace qtui
