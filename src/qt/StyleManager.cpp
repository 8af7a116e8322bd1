/*
 * Finds the style files of one directory and applies one of them to the whole QApplication.
 * Discovery runs once, on the first request, and keeps just the name and path of each file; the
 * full contents are read again and parsed when a style is applied. Names are compared without case
 * throughout, so two files whose names differ only in case clash. Failures in a file are raised as
 * exceptions, while an unregistered name is an ordinary false result.
 */
#include "qt/StyleManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <optional>

#include "core/Exceptions.h"
#include "qt/PlainMessageBox.h"
#include "qt/QtString.h"
#include "qt/StyleFile.h"

namespace qtui {

namespace {

[[noreturn]] void RaiseUnableToLoad(const QStringList& resourceNames) {
  const QString message = resourceNames.size() == 1
                              ? QStringLiteral("Unable to load style '%1'").arg(resourceNames[0])
                              : QStringLiteral("Unable to load styles: %1")
                                    .arg(resourceNames.join(QStringLiteral(", ")));
  throw rtl::EStyleEngineException(ToU16(message));
}

// A file that can't be opened gives empty data, which the parsers refuse for lack of a signature,
// so callers need no separate check.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

}  // namespace

StyleManager::StyleManager(QString resourceDirectory) : directory_(std::move(resourceDirectory)) {}

void StyleManager::DiscoverStyles() {
  if (discovered_) {
    return;
  }
  // Set before any file is read, so a failure raises once; later calls go on with the styles that
  // did register.
  discovered_ = true;
  QStringList failures;
  const QDir directory(directory_);
  const QStringList entries = directory.entryList(QDir::Files, QDir::Name);
  for (const QString& resourceName : entries) {
    const QString path = directory.filePath(resourceName);
    const std::optional<QString> name = ReadStyleName(ReadAll(path));
    // The first file in name order keeps a style name; a later one with the same name is reported
    // as a failure.
    const bool taken =
        name && std::any_of(registered_.begin(), registered_.end(), [&](const Registered& r) {
          return r.name.compare(*name, Qt::CaseInsensitive) == 0;
        });
    if (!name || taken) {
      failures.append(resourceName);
      continue;
    }
    registered_.push_back({*name, resourceName, path});
  }
  if (!failures.isEmpty()) {
    RaiseUnableToLoad(failures);
  }
}

QStringList StyleManager::StyleNames() {
  DiscoverStyles();
  QStringList names;
  for (const Registered& style : registered_) {
    names.append(style.name);
  }
  return names;
}

bool StyleManager::TrySetStyle(const QString& name, bool showErrorDialog) {
  DiscoverStyles();
  if (!active_.isEmpty() && active_.compare(name, Qt::CaseInsensitive) == 0) {
    return true;
  }
  for (const Registered& style : registered_) {
    if (style.name.compare(name, Qt::CaseInsensitive) == 0) {
      Apply(style);
      return true;
    }
  }
  if (showErrorDialog) {
    ShowStyleNotFound(name);
  }
  return false;
}

void StyleManager::Apply(const Registered& registered) {
  const std::optional<StyleFile> style = ParseStyleFile(ReadAll(registered.path));
  QStyle* engine = style ? QStyleFactory::create(style->engine) : nullptr;
  // Parsing and engine creation both come before the application is touched, so a failure leaves
  // the current look and active_ as they were.
  if (engine == nullptr) {
    RaiseUnableToLoad({registered.resourceName});
  }
  // QApplication takes ownership of the engine.
  QApplication::setStyle(engine);
  QApplication::setPalette(style->palette);
  qApp->setStyleSheet(style->styleSheet);
  active_ = style->name;
}

void ShowStyleNotFound(const QString& name) {
  PlainMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                      QStringLiteral("Style '%1' not found").arg(name), QMessageBox::NoButton);
  box.CentreOn(QGuiApplication::primaryScreen());  // there is no window yet
  QPushButton* close = box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
  // Enter and Escape both close the box through this one button.
  box.setDefaultButton(close);
  box.setEscapeButton(close);
  box.exec();
}

}  // namespace qtui
