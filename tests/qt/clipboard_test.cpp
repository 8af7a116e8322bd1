// "Copy to Clipboard" on the real window: what the clipboard holds afterwards and the
// confirmation that follows; the message boxes themselves.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTest>

#include "qt/KestrinFixture.h"
#include "qt/QtMessageDialogs.h"

namespace ui_test {
namespace {

const QString kOneResult = QStringLiteral("Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t");

class ClipboardTest : public KestrinFixture {
 protected:
  void SetUp() override {
    Start();
    Type(Form().VoltEdt, QStringLiteral("12"));
    Type(Form().OhmEdt, QStringLiteral("4"));
    Click(Form().CalculateBtn);
  }
};

TEST_F(ClipboardTest, CopyPlacesTheExportTextAloneAndConfirms) {
  // Whatever the clipboard held before, in any format, goes.
  auto* before = new QMimeData;
  before->setHtml(QStringLiteral("<b>old</b>"));
  before->setText(QStringLiteral("old"));
  before->setData(QStringLiteral("application/x-kestrin-test"), QByteArray("old"));
  QApplication::clipboard()->setMimeData(before);

  dialogs_.Expect(2);
  Click(Form().CopyBtn);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
  EXPECT_EQ(data->text(), kOneResult);
  EXPECT_EQ(data->text().size(), 37);

  // A second export puts the same text there again and confirms again.
  QApplication::clipboard()->setText(QStringLiteral("changed"));
  Click(Form().CopyBtn);
  EXPECT_EQ(QApplication::clipboard()->text(), kOneResult);

  ASSERT_EQ(dialogs_.Seen().size(), 2u);
  for (const SeenDialog& seen : dialogs_.Seen()) {
    EXPECT_EQ(seen.title, QStringLiteral("Kestrin"));
    EXPECT_EQ(seen.text, QStringLiteral("Result list is copied to Clipboard"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 1);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.owner, &Window());
  }
}

TEST_F(ClipboardTest, TheExportHoldsEveryResultOldestFirstAndExactCellTexts) {
  Paste(Form().VoltEdt, QStringLiteral(" 5."));
  Type(Form().AmpereEdt, QStringLiteral("2"));
  Click(Form().CalculateBtn);
  dialogs_.Expect();
  Click(Form().CopyBtn);
  EXPECT_EQ(QApplication::clipboard()->text(),
            kOneResult + QStringLiteral("\r\n 5.\t10\t2.5\t2\t"));
}

// The message boxes on their own: how they look, where they stand and how a user closes them.
class MessageBoxTest : public KestrinFixture {};

struct BoxCase {
  const char* name;
  bool error;
  void (*close)(QWidget&);
};

TEST_F(MessageBoxTest, ModalBoxesCaptionedWithTheTitleThatEnterEscapeAndTheCloseBoxDismiss) {
  Start();
  qtui::QtMessageDialogs boxes;
  boxes.SetTitle(QStringLiteral("Kestrin"));
  boxes.SetOwner(&Window());
  const BoxCase cases[] = {
      {"confirmation, Enter", false, &PressEnter},
      {"confirmation, Escape", false, &PressEscape},
      {"confirmation, close box", false, &UseTheCloseBox},
      {"error, Enter", true, &PressEnter},
      {"error, Escape", true, &PressEscape},
      {"error, close box", true, &UseTheCloseBox},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool looked = false;
    dialogs_.Then([&](QWidget& dialog) {
      looked = true;
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Kestrin"));
      EXPECT_EQ(box->text(), QStringLiteral("Some text."));
      EXPECT_EQ(box->icon(), c.error ? QMessageBox::Critical : QMessageBox::NoIcon);
      ASSERT_EQ(box->buttons().size(), 1);
      EXPECT_EQ(box->defaultButton(), box->buttons().front());
      EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
      EXPECT_EQ(box->parentWidget(), &Window());
      // A screen reader finds it as an alert by its caption.
      QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(box);
      ASSERT_NE(readable, nullptr);
      EXPECT_EQ(readable->role(), QAccessible::AlertMessage);
      EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Kestrin"));
      if (!c.error) {
        // Centred on the main window's screen, not over the window (to a few pixels: the box
        // settles its size as it shows).
        const QPoint centre = Window().screen()->availableGeometry().center();
        EXPECT_LE((box->geometry().center() - centre).manhattanLength(), 6)
            << box->geometry().x() << "," << box->geometry().y();
      }
      c.close(dialog);
    });
    if (c.error) {
      boxes.ShowError(u"Some text.");
    } else {
      boxes.ShowMessagePos(u"Some text.", -1, -1);
    }
    EXPECT_TRUE(looked);
  }
}

TEST_F(MessageBoxTest, AGivenPositionPlacesTheBox) {
  Start();
  qtui::QtMessageDialogs boxes;
  boxes.SetOwner(&Window());
  dialogs_.Then([](QWidget& dialog) {
    EXPECT_EQ(dialog.pos(), QPoint(40, 30));
    PressEnter(dialog);
  });
  boxes.ShowMessagePos(u"Here.", 40, 30);
}

}  // namespace
}  // namespace ui_test
