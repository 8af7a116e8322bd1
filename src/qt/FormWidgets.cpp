/*
 * Turns a form definition into Qt widgets inside a given window and hands back typed pointers to
 * them. BuildFormWidgets creates the widgets in definition order, then chains the tab order, then
 * fills the result; an array indexed by control id links the three steps. The widgets belong to
 * their Qt parents, so the returned pointers are good only while the window lives. DefinitionFont
 * separately converts a font definition.
 */
#include "qt/FormWidgets.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <array>
#include <cstddef>

#include "qt/QtString.h"

namespace qtui {

namespace {

QString Latin1(std::string_view name) {
  // The size is passed along because a string_view need not end in a null character.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString Text(std::u16string_view text) {
  return ToQString(text);
}

// A new control kind needs its own case here, since BuildFormWidgets uses the result at once.
QWidget* CreateWidget(const controls::ControlDefinition& control, QWidget& parent) {
  switch (control.kind) {
    case controls::ControlKind::Label: {
      auto* label = new QLabel(Text(control.caption), &parent);
      // Otherwise QLabel guesses the format and would render a caption that looks like markup.
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case controls::ControlKind::Edit:
      return new QLineEdit(&parent);
    case controls::ControlKind::Button: {
      auto* button = new QPushButton(Text(control.caption), &parent);
      button->setAutoDefault(true);  // Enter presses the focused button; none is the default
      return button;
    }
    case controls::ControlKind::GroupBox:
      return new QGroupBox(Text(control.caption), &parent);
    case controls::ControlKind::StringGrid: {
      auto* view = new QTableView(&parent);
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->setSelectionMode(QAbstractItemView::NoSelection);
      view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      view->setShowGrid(true);
      view->setWordWrap(false);
      view->verticalHeader()->setVisible(false);
      return view;
    }
  }
  return nullptr;
}

}  // namespace

FormWidgets BuildFormWidgets(QWidget& window, const controls::FormDefinition& form) {
  const controls::WindowDefinition& definition = form.window;
  window.setObjectName(Latin1(definition.name));
  window.setWindowTitle(Text(definition.caption));
  // setGeometry leaves out the window frame, which suits a client width and height.
  window.setGeometry(definition.left, definition.top, definition.clientWidth,
                     definition.clientHeight);

  std::array<QWidget*, controls::kControlCount> widgets{};
  for (const controls::ControlDefinition& control : form.controls) {
    // A parent comes before its children in the definition.
    QWidget* parent = &window;
    // Parents are given by name. One that is not the window is looked up in the definition, and
    // its id leads to the widget made earlier in this loop; were a child listed first, that slot
    // would still be null.
    if (control.parent != definition.name) {
      parent =
          widgets.at(static_cast<std::size_t>(controls::FindControl(form, control.parent)->id));
    }
    QWidget* widget = CreateWidget(control, *parent);
    widget->setObjectName(Latin1(control.name));
    if (!control.accessibleName.empty()) {
      widget->setAccessibleName(Text(control.accessibleName));
    }
    widget->setEnabled(control.enabled);
    // Relative to the parent: a child at left 10 in a group box at left 20 sits at 30 in the
    // window.
    widget->setGeometry(control.rect.left, control.rect.top, control.rect.width,
                        control.rect.height);
    widgets.at(static_cast<std::size_t>(control.id)) = widget;
  }

  QWidget* previous = nullptr;
  for (const controls::ControlId id : controls::TabSequence(form)) {
    QWidget* next = widgets.at(static_cast<std::size_t>(id));
    if (previous != nullptr) {
      // Each call places the second widget right after the first, so the pairs must go in
      // sequence: A, B, C gives (A, B), then (B, C).
      QWidget::setTabOrder(previous, next);
    }
    previous = next;
  }

  const auto at = [&widgets](controls::ControlId id) {
    return widgets.at(static_cast<std::size_t>(id));
  };
  using controls::ControlId;
  FormWidgets result;
  // These casts are unchecked: the kind the definition gives each id must create the type named
  // here, so VoltEdt, for one, has to be an Edit. Change both together.
  result.Label1 = static_cast<QLabel*>(at(ControlId::Label1));
  result.Label2 = static_cast<QLabel*>(at(ControlId::Label2));
  result.Label3 = static_cast<QLabel*>(at(ControlId::Label3));
  result.Label4 = static_cast<QLabel*>(at(ControlId::Label4));
  result.VoltEdt = static_cast<QLineEdit*>(at(ControlId::VoltEdt));
  result.WattEdt = static_cast<QLineEdit*>(at(ControlId::WattEdt));
  result.OhmEdt = static_cast<QLineEdit*>(at(ControlId::OhmEdt));
  result.AmpereEdt = static_cast<QLineEdit*>(at(ControlId::AmpereEdt));
  result.CalculateBtn = static_cast<QPushButton*>(at(ControlId::CalculateBtn));
  result.GroupBox1 = static_cast<QGroupBox*>(at(ControlId::GroupBox1));
  result.ResultGrid = static_cast<QTableView*>(at(ControlId::ResultGrid));
  result.CopyBtn = static_cast<QPushButton*>(at(ControlId::CopyBtn));
  return result;
}

QFont DefinitionFont(const controls::FontDefinition& font) {
  QFont result(Text(font.name));
  // Guides Qt to a sans-serif substitute when the named family is not installed.
  result.setStyleHint(QFont::SansSerif);
  // The height is taken in pixels, not points, so the screen's DPI does not enter into it.
  result.setPixelSize(font.height);
  result.setWeight(QFont::Normal);
  return result;
}

}  // namespace qtui
