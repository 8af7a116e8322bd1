// What a message box shows: the message as plain text and whole, wrapped and scrolling inside a
// box that fits on the screen, selectable, with buttons that carry no icons.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>

#include "qt/QtMessageDialogs.h"
#include "ui/KestrinFixture.h"

namespace ui_test {
namespace {

class MessageTextTest : public KestrinFixture {
 protected:
  void SetUp() override {
    Start();
    boxes_.SetTitle(QStringLiteral("Kestrin"));
    boxes_.SetOwner(&Window());
  }

  // Shows the message in an error box and hands the open box to `look`, which closes it.
  void ShowError(const QString& message, const std::function<void(QMessageBox&)>& look) {
    bool looked = false;
    dialogs_.Then([&](QWidget& dialog) {
      looked = true;
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      look(*box);
      if (box->isVisible()) {
        PressEnter(*box);
      }
    });
    boxes_.ShowError(message.toStdU16String());
    EXPECT_TRUE(looked);
  }

  qtui::QtMessageDialogs boxes_;
};

// The view that shows the box's text.
QTextEdit* TextOf(QMessageBox& box) {
  auto* text = box.findChild<QTextEdit*>();
  EXPECT_NE(text, nullptr);
  return text;
}

bool HoldsAnImage(const QTextEdit& text) {
  for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (fragment.fragment().charFormat().isImageFormat()) {
        return true;
      }
    }
  }
  return false;
}

// The box stands inside the screen's available area, its button within reach.
void ExpectOnTheScreen(const QMessageBox& box) {
  const QRect area = box.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(box.frameGeometry()))
      << box.width() << " x " << box.height() << " at " << box.x() << ", " << box.y() << " in "
      << area.width() << " x " << area.height() << " at " << area.x() << ", " << area.y();
  ASSERT_FALSE(box.buttons().isEmpty());
  const QAbstractButton* ok = box.buttons().front();
  EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
}

TEST_F(MessageTextTest, MarkupInAMessageIsShownLiterally) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  // A large picture that a box reading markup would load and show.
  const QString picture = directory.filePath(QStringLiteral("big.png"));
  QPixmap big(2000, 2000);
  big.fill(Qt::red);
  ASSERT_TRUE(big.save(picture));
  const QString cases[] = {
      QStringLiteral("'<h1>12</h1>' is not a valid floating point value."),
      QStringLiteral("'<img src=\"%1\">' is not a valid floating point value.").arg(picture),
      QStringLiteral("'<img src=file://%1>' is not a valid floating point value.").arg(picture),
      QStringLiteral("'<table width=3000 height=3000><tr><td>1</td></tr></table>' is not a valid "
                     "floating point value."),
      QStringLiteral("'<b>bold</b> &amp; <a href=\"x\">link</a>' is not a valid floating point "
                     "value."),
  };
  for (const QString& message : cases) {
    SCOPED_TRACE(message.toStdString());
    ShowError(message, [&](QMessageBox& box) {
      EXPECT_EQ(box.textFormat(), Qt::PlainText);
      EXPECT_EQ(box.text(), message);
      QTextEdit* text = TextOf(box);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->toPlainText(), message);
      EXPECT_FALSE(HoldsAnImage(*text));
      // Every character of the markup is there to read, as in one short paragraph.
      EXPECT_EQ(text->document()->blockCount(), 1);
      EXPECT_LT(box.width(), 700);
      EXPECT_LT(box.height(), 400);
      ExpectOnTheScreen(box);
    });
  }
}

struct LongCase {
  const char* name;
  QString message;
  bool scrolls;
};

TEST_F(MessageTextTest, ALongMessageIsShownWholeWrappedAndScrollingWithinTheScreen) {
  const auto quoted = [](const QString& field) {
    return QStringLiteral("'%1' is not a valid floating point value.").arg(field);
  };
  QString column;
  for (int i = 0; i < 600; ++i) {
    column += QString::number(i) + QLatin1Char('\n');
  }
  const LongCase cases[] = {
      {"101 characters without a blank", quoted(QString(101, QLatin1Char('7'))), false},
      {"600 characters without a blank", quoted(QString(600, QLatin1Char('7'))), false},
      {"100,000 characters without a blank", quoted(QString(100000, QLatin1Char('7'))), true},
      {"600 lines", quoted(column), true},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShowError(c.message, [&](QMessageBox& box) {
      EXPECT_EQ(box.text(), c.message);
      QTextEdit* text = TextOf(box);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->toPlainText(), c.message);  // nothing cut, nothing added
      ExpectOnTheScreen(box);
      // The run wraps: nothing lies beyond the right edge.
      EXPECT_LE(text->document()->idealWidth(), text->viewport()->width() + 1);
      EXPECT_GT(text->document()->size().height(), 2 * text->fontMetrics().lineSpacing());
      // What does not fit scrolls inside the box; what fits shows without scrolling.
      EXPECT_EQ(text->verticalScrollBar()->maximum() > 0, c.scrolls)
          << text->document()->size().height() << " in " << text->viewport()->height() << " bar "
          << text->verticalScrollBar()->isVisible() << " margin "
          << text->document()->documentMargin() << " frame " << text->frameWidth();
      const QRect area = box.screen()->availableGeometry();
      EXPECT_LE(box.height(), area.height() * 3 / 4);
    });
  }
}

TEST_F(MessageTextTest, TheTextCanBeSelectedAndCopiedWhileEnterStillAnswersTheBox) {
  const QString message =
      QStringLiteral("'%1' is not a valid floating point value.").arg(QString(300, QChar('8')));
  QApplication::clipboard()->clear();
  ShowError(message, [&](QMessageBox& box) {
    QTextEdit* text = TextOf(box);
    ASSERT_NE(text, nullptr);
    // The button holds the focus first, so that Enter answers the box at once.
    EXPECT_EQ(box.focusWidget(), box.buttons().front());
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    EXPECT_EQ(box.focusWidget(), text);
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), message);
    EXPECT_EQ(text->toPlainText(), message);  // read-only
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
  });
}

// A style that wants icons on dialog buttons, as some desktops' themes do.
class IconButtonStyle final : public QProxyStyle {
 public:
  IconButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
      return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_DialogOkButton || icon == SP_DialogCloseButton) {
      QPixmap tick(16, 16);
      tick.fill(Qt::green);
      return QIcon(tick);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

TEST_F(MessageTextTest, ButtonsCarryNoIconsWhateverTheStyleWants) {
  QApplication::setStyle(new IconButtonStyle);
  for (const bool error : {false, true}) {
    SCOPED_TRACE(error ? "error" : "confirmation");
    bool looked = false;
    dialogs_.Then([&](QWidget& dialog) {
      looked = true;
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      ASSERT_FALSE(box->buttons().isEmpty());
      for (const QAbstractButton* button : box->buttons()) {
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
      }
      PressEnter(dialog);
    });
    if (error) {
      boxes_.ShowError(u"Some text.");
    } else {
      boxes_.ShowMessagePos(u"Some text.", -1, -1);
    }
    EXPECT_TRUE(looked);
  }
}

}  // namespace
}  // namespace ui_test
