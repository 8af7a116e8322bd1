// The window as its form definition lays it out.

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "qt/KestrinFixture.h"

namespace ui_test {
namespace {

// Holds the freshly started window to a fixed design: names, parents, positions, captions, tab
// order, accessible names and the look of the empty result list. The kControls table is the
// reference for the single controls; one test compares every property with it, and the resize test
// reads the positions from it again. SetUp calls Start() for each test, so changes such as a new
// size or enabled buttons do not reach the next one. All lengths are logical pixels, except where
// a grabbed image is read.
class LayoutTest : public KestrinFixture {
 protected:
  void SetUp() override { Start(); }
};

struct ControlRow {
  const char* name;
  const char* className;
  const char* parent;
  // Relative to the parent, as QWidget::pos() is: ResultGrid at 24, 32 inside GroupBox1 at 8, 192
  // lies at 32, 224 in the window. For labels only the position is compared.
  QRect geometry;
  const char* caption;  // text of labels and buttons, title of the group box
  // isEnabled() is also false under a disabled parent. GroupBox1 is enabled, so the false of
  // ResultGrid and CopyBtn is their own.
  bool enabled;
};

const ControlRow kControls[] = {
    {"Label1", "QLabel", "Form1", {171, 19, 25, 15}, "Volts", true},
    {"Label2", "QLabel", "Form1", {171, 59, 30, 15}, "Watts", true},
    {"Label3", "QLabel", "Form1", {171, 99, 32, 15}, "Ohms", true},
    {"Label4", "QLabel", "Form1", {171, 139, 47, 15}, "Amperes", true},
    {"VoltEdt", "QLineEdit", "Form1", {19, 16, 121, 23}, "", true},
    {"WattEdt", "QLineEdit", "Form1", {19, 56, 121, 23}, "", true},
    {"OhmEdt", "QLineEdit", "Form1", {19, 96, 121, 23}, "", true},
    {"AmpereEdt", "QLineEdit", "Form1", {19, 136, 121, 23}, "", true},
    {"CalculateBtn", "QPushButton", "Form1", {259, 79, 97, 25}, "Calculate", false},
    {"GroupBox1", "QGroupBox", "Form1", {8, 192, 441, 362}, " Result ", true},
    {"ResultGrid", "QTableView", "GroupBox1", {24, 32, 393, 281}, "", false},
    {"CopyBtn", "QPushButton", "GroupBox1", {156, 319, 129, 25}, "Copy to Clipboard", false},
};

// A widget of another kind, such as the grid, gets a null QString, which compares equal to the
// empty caption in its row.
QString Caption(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    return label->text();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return button->text();
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
    return box->title();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    return edit->text();
  }
  return QString();
}

TEST_F(LayoutTest, EveryControlHasItsNameParentPlaceCaptionAndFlag) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    // The search goes through all levels, so it finds the controls in the group box too; the
    // parent's name is therefore checked separately below.
    const auto* widget = Window().findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(widget, nullptr);
    // This is the most derived class that has its own Q_OBJECT, so a control replaced by such a
    // subclass fails here.
    EXPECT_STREQ(widget->metaObject()->className(), row.className);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    EXPECT_EQ(Caption(widget), QString::fromLatin1(row.caption));
    EXPECT_EQ(widget->isEnabled(), row.enabled);
    EXPECT_EQ(widget->pos(), row.geometry.topLeft());
    if (qobject_cast<const QLabel*>(widget) != nullptr) {
      // Labels size themselves to their captions in whatever font the desktop has.
      EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(Caption(widget)));
    } else {
      EXPECT_EQ(widget->size(), row.geometry.size());
    }
  }
  // Nothing else: ten controls on the window, two in the group box, no layouts.
  const auto names = [](const QWidget* parent) {
    QStringList list;
    // Direct children only, or the grid's inner widgets, such as its viewport, would be listed
    // too. A child without a name shows up as an empty string and fails the comparison. Sorting
    // makes the result independent of the order of creation.
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      list.append(child->objectName());
    }
    list.sort();
    return list;
  };
  EXPECT_EQ(names(&Window()),
            QStringList({"AmpereEdt", "CalculateBtn", "GroupBox1", "Label1", "Label2", "Label3",
                         "Label4", "OhmEdt", "VoltEdt", "WattEdt"}));
  EXPECT_EQ(names(Form().GroupBox1), QStringList({"CopyBtn", "ResultGrid"}));
  EXPECT_EQ(Window().layout(), nullptr);
  EXPECT_EQ(Form().GroupBox1->layout(), nullptr);
}

TEST_F(LayoutTest, TheWindowIsSizeableWithTheCloseButtonOnly) {
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Kestrin Calculater"));
  EXPECT_EQ(Window().size(), QSize(476, 562));
  EXPECT_EQ(Window().frameGeometry().topLeft(), QPoint(551, 312));
  const Qt::WindowFlags flags = Window().windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(Window().minimumSize(), QSize(0, 0));
  // QWIDGETSIZE_MAX is Qt's value for no upper limit, so together with the zero minimum the user
  // can drag the window to any size.
  EXPECT_EQ(Window().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_FALSE(Window().windowIcon().pixmap(32, 32).isNull());  // the calculator icon
  EXPECT_EQ(Window().font().pixelSize(), 12);
  EXPECT_FALSE(Window().font().bold());
}

TEST_F(LayoutTest, ResizingMovesNoControl) {
  // One size is larger than the design and one smaller. At 200 by 150 GroupBox1, at y 192, lies
  // wholly outside the window and must still keep its place.
  for (const QSize size : {QSize(900, 800), QSize(200, 150)}) {
    Window().resize(size);
    for (const ControlRow& row : kControls) {
      const auto* widget = Window().findChild<QWidget*>(QString::fromLatin1(row.name));
      EXPECT_EQ(widget->pos(), row.geometry.topLeft()) << row.name;
    }
  }
}

TEST_F(LayoutTest, TabVisitsTheEnabledControlsInOrder) {
  // Enabled only where the table says so: the buttons and the grid are skipped.
  const QStringList atStart{"VoltEdt", "WattEdt", "OhmEdt", "AmpereEdt", "VoltEdt"};
  // Once both buttons are enabled they are visited; the grid never is.
  const QStringList withButtons{"VoltEdt",      "WattEdt", "OhmEdt", "AmpereEdt",
                                "CalculateBtn", "CopyBtn", "VoltEdt"};
  // Each pass sets both buttons itself and starts from VoltEdt, so nothing carries over from the
  // pass before. The grid stays disabled in both.
  for (const auto& [enableButtons, expected] :
       {std::pair{false, atStart}, std::pair{true, withButtons}}) {
    Form().CalculateBtn->setEnabled(enableButtons);
    Form().CopyBtn->setEnabled(enableButtons);
    Form().VoltEdt->setFocus();
    QStringList visited{FocusName()};
    // The starting field is already in the list, so five expected names take four Tabs. The last
    // name repeats the first, which proves that the order wraps round.
    for (int step = 1; step < expected.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(FocusName());
    }
    EXPECT_EQ(visited, expected);
  }
}

TEST_F(LayoutTest, FieldsCarryTheWordOfTheirLabelForScreenReaders) {
  EXPECT_EQ(Form().VoltEdt->accessibleName(), QStringLiteral("Volts"));
  EXPECT_EQ(Form().WattEdt->accessibleName(), QStringLiteral("Watts"));
  EXPECT_EQ(Form().OhmEdt->accessibleName(), QStringLiteral("Ohms"));
  EXPECT_EQ(Form().AmpereEdt->accessibleName(), QStringLiteral("Amperes"));
  EXPECT_EQ(Form().ResultGrid->accessibleName(), QStringLiteral("Result list"));
  // With no buddy and no '&' the labels offer no shortcut to their fields, and nothing links the
  // two but the accessible names checked above.
  for (const QLabel* label : {Form().Label1, Form().Label2, Form().Label3, Form().Label4}) {
    EXPECT_EQ(label->buddy(), nullptr);
    EXPECT_FALSE(label->text().contains(QLatin1Char('&')));
  }
}

TEST_F(LayoutTest, TheResultListShowsItsHeaderRowAsSelectedAboveNineEmptyRows) {
  QTableView& grid = *Form().ResultGrid;
  const QAbstractItemModel& model = *grid.model();
  EXPECT_EQ(model.columnCount(), 5);
  // The grid's own row 0 is shown by the horizontal header and is not in the model, so model row 0
  // is grid row 1.
  EXPECT_EQ(model.rowCount(), 9);  // rows 1 to 9 below the header row
  const QStringList titles{"Volts", "Watts", "Ohms", "Amperes", ""};
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(model.headerData(col, Qt::Horizontal).toString(), titles[col]);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(col), col < 4 ? 100 : 75) << col;
    for (int row = 0; row < 9; ++row) {
      EXPECT_EQ(model.index(row, col).data().toString(), QString());
    }
  }
  EXPECT_EQ(grid.horizontalHeader()->height(), 24);
  EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 24);
  EXPECT_FALSE(grid.verticalHeader()->isVisible());
  EXPECT_TRUE(grid.showGrid());
  EXPECT_FALSE(grid.isEnabled());
  // Five columns of 475 pixels are wider than the list.
  EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());

  // The header row is painted in the selection colour across all five columns.
  const QImage image = grid.grab().toImage();
  // The list is disabled, yet its header must have the colour of the active group, so that group
  // is named here.
  const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
  const QHeaderView& header = *grid.horizontalHeader();
  for (int col = 0; col < 5; ++col) {
    // Three pixels in and two down is past the cell's edge but still left of and above the title's
    // glyphs, so the pixel shows pure background.
    const int x = header.x() + header.sectionViewportPosition(col) + 3;
    // Four columns of 100 put the fifth at 400, beyond a list 393 wide, so unscrolled the loop
    // ends there.
    if (x >= grid.viewport()->x() + grid.viewport()->width()) {
      break;  // scrolled out of view
    }
    // The image is in device pixels, so the logical point has to be multiplied by its ratio.
    EXPECT_EQ(
        image.pixelColor(x * image.devicePixelRatio(), (header.y() + 2) * image.devicePixelRatio()),
        highlight)
        << col;
  }
}

}  // namespace
}  // namespace ui_test
