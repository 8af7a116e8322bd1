#pragma once
// The window's widgets as the form definition (controls/FormDefinition.h) declares them, built in
// code: name, kind, parent, geometry, caption, accessible name, initial enabled flag and tab
// order all come from the table, as the window's title, size and font do. Members are named
// after the definition's controls; the widgets are children of the window, which owns them.

#include <QFont>

#include "controls/FormDefinition.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace qtui {

struct FormWidgets {
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* VoltEdt = nullptr;
  QLineEdit* WattEdt = nullptr;
  QLineEdit* OhmEdt = nullptr;
  QLineEdit* AmpereEdt = nullptr;
  QPushButton* CalculateBtn = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QTableView* ResultGrid = nullptr;
  QPushButton* CopyBtn = nullptr;
};

// Names, titles and sizes the window and creates its controls in the definition's order, in
// logical pixels at the definition's values (Qt scales them to the screen itself).
FormWidgets BuildFormWidgets(QWidget& window, const controls::FormDefinition& form);

// The definition's font; where it is not installed, fontconfig substitutes the desktop's
// sans-serif.
QFont DefinitionFont(const controls::FontDefinition& font);

}  // namespace qtui
