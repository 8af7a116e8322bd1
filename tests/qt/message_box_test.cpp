// What a message box shows: the message as plain text and whole, wrapped and scrolling inside a
// box that fits on the screen, selectable, with buttons that carry no icons; quoted input that
// cannot reorder the box's words; a caption that shows a hostile file name harmlessly.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <utility>

#include "qt/KestrinFixture.h"
#include "qt/QtMessageDialogs.h"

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
QPlainTextEdit* TextOf(QMessageBox& box) {
  auto* text = box.findChild<QPlainTextEdit*>();
  EXPECT_NE(text, nullptr);
  return text;
}

// What the user gets who selects the whole text and copies it.
QString CopiedWhole(QPlainTextEdit& text) {
  QApplication::clipboard()->clear();
  text.selectAll();
  text.copy();
  return QApplication::clipboard()->text();
}

bool HoldsAnImage(const QPlainTextEdit& text) {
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
      QPlainTextEdit* text = TextOf(box);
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
      QPlainTextEdit* text = TextOf(box);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(CopiedWhole(*text), c.message);  // nothing cut, nothing added
      ExpectOnTheScreen(box);
      // The run wraps: nothing lies beyond the right edge.
      EXPECT_LE(text->document()->documentLayout()->documentSize().width(),
                text->viewport()->width() + 1);
      EXPECT_GE(text->document()->lineCount(), 2);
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
    QPlainTextEdit* text = TextOf(box);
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

// The text of the view's document from position `from` to `to`, as a copy gives it.
QString CopiedPart(QPlainTextEdit& text, int from, int to) {
  QTextCursor cursor(text.document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  text.setTextCursor(cursor);
  QApplication::clipboard()->clear();
  text.copy();
  return QApplication::clipboard()->text();
}

struct HugeCase {
  const char* name;
  QString message;
};

TEST_F(MessageTextTest, AMessageOfMegabytesIsShownWholeAndCopiedAsItIs) {
  const QString run = QStringLiteral("0123456789").repeated(400000);  // 4,000,000 characters
  const HugeCase cases[] = {
      {"a run of megabytes without a blank",
       QStringLiteral("'%1' is not a valid floating point value.").arg(run)},
      {"runs and line breaks of every kind",
       QString(10000, QLatin1Char('7')) + QStringLiteral("\r\na\rb\n") +
           QString(5000, QLatin1Char('8')) + QChar(QChar::ParagraphSeparator) +
           QStringLiteral("end")},
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShowError(c.message, [&](QMessageBox& box) {
      EXPECT_EQ(box.text(), c.message);
      QPlainTextEdit* text = TextOf(box);
      ASSERT_NE(text, nullptr);
      ExpectOnTheScreen(box);
      EXPECT_GT(text->verticalScrollBar()->maximum(), 0);  // it scrolls, nothing is cut
      EXPECT_TRUE(text->document()->lastBlock().text().endsWith(c.message.right(3)));
      EXPECT_EQ(CopiedWhole(*text), c.message);
      // Cut anywhere, around the ends of the view's paragraphs too, the two parts copy to the
      // message: the view adds no break of its own and loses no character.
      const int end = text->document()->characterCount() - 1;
      for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockNumber() > 8) {
          break;
        }
        for (const int cut : {block.position() - 1, block.position(), block.position() + 1}) {
          if (cut < 0 || cut > end) {
            continue;
          }
          const QString head = CopiedPart(*text, 0, cut);
          const QString tail = CopiedPart(*text, cut, end);
          ASSERT_EQ(head.size() + tail.size(), c.message.size()) << "cut at " << cut;
          EXPECT_TRUE(head + tail == c.message) << "cut at " << cut;
        }
      }
    });
  }
}

TEST_F(MessageTextTest, ThePrivateLabelIsHiddenAndTheViewStandsInItsPlace) {
  const QString message = QStringLiteral("Some text.");
  for (const bool error : {true, false}) {
    SCOPED_TRACE(error ? "error" : "message");
    bool looked = false;
    dialogs_.Then([&](QWidget& dialog) {
      looked = true;
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      const auto* label =
          box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
      ASSERT_NE(label, nullptr) << "Qt's box has no label of that name any more";
      EXPECT_TRUE(label->isHidden());
      EXPECT_EQ(label->text(), message);  // what text() and a screen reader read
      QPlainTextEdit* text = TextOf(*box);
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(text->isVisible());
      EXPECT_GE(box->layout()->indexOf(text), 0);
      EXPECT_LT(box->layout()->indexOf(label), 0);
      PressEnter(dialog);
    });
    if (error) {
      boxes_.ShowError(message.toStdU16String());
    } else {
      boxes_.ShowMessagePos(message.toStdU16String(), -1, -1);
    }
    EXPECT_TRUE(looked);
  }
}

// The error box after a calculation with the pasted text in Volts and 4 in Ohms.
class PastedInputTest : public KestrinFixture {
 protected:
  void CalculateWith(const QString& pasted, const std::function<void(QMessageBox&)>& look) {
    Paste(Form().VoltEdt, pasted);
    Paste(Form().OhmEdt, QStringLiteral("4"));
    bool looked = false;
    dialogs_.Then([&](QWidget& dialog) {
      looked = true;
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      look(*box);
      PressEnter(dialog);
    });
    Click(Form().CalculateBtn);
    EXPECT_TRUE(looked);
  }
};

TEST_F(PastedInputTest, QuotedInputCannotReorderTheBoxsOwnWords) {
  Start();
  const QString words = QStringLiteral("' is not a valid floating point value.");
  const QString cases[] = {
      QStringLiteral(u"\u202E12 volts is fine"),
      QStringLiteral(u"\u2067abc"),                    // an isolate never closed
      QStringLiteral(u"\u2069\u202E1"),                // a close that matches nothing
      QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD 12"),  // right-to-left letters
      QStringLiteral(u"\u0661\u0662 \u0645\u0631\u062D\u0628\u0627"),
  };
  for (const QString& pasted : cases) {
    SCOPED_TRACE(pasted.toStdString());
    CalculateWith(pasted, [&](QMessageBox& box) {
      QPlainTextEdit* text = TextOf(box);
      ASSERT_NE(text, nullptr);
      const QTextBlock block = text->document()->firstBlock();
      const qsizetype start = block.text().indexOf(words);
      ASSERT_GT(start, 0) << block.text().toStdString();
      text->document()->documentLayout()->blockBoundingRect(block);  // laid out
      const QTextLayout* layout = block.layout();
      ASSERT_NE(layout, nullptr);
      ASSERT_GT(layout->lineCount(), 0);
      // Each of the words' characters stands to the right of the one before it on its line.
      for (auto i = static_cast<int>(start); i + 1 < static_cast<int>(block.text().size()); ++i) {
        const QTextLine line = layout->lineForTextPosition(i);
        if (line.isValid() &&
            line.lineNumber() == layout->lineForTextPosition(i + 1).lineNumber()) {
          EXPECT_LT(line.cursorToX(i), line.cursorToX(i + 1)) << "at " << i;
        }
      }
    });
  }
}

class HostileFileNameTest : public PastedInputTest,
                            public testing::WithParamInterface<std::pair<QString, QString>> {};

TEST_P(HostileFileNameTest, TheCaptionShowsTheFileNamesControlsHarmlessly) {
  Start(kBuiltInStyles, GetParam().first);
  CalculateWith(QStringLiteral("x"),
                [&](QMessageBox& box) { EXPECT_EQ(box.windowTitle(), GetParam().second); });
}

INSTANTIATE_TEST_SUITE_P(Names, HostileFileNameTest,
                         testing::Values(std::pair{QStringLiteral("/tmp/A\nb"),
                                                   QStringLiteral("A\\x0Ab")},
                                         std::pair{QStringLiteral("/tmp/A\x1B]0;x\ab"),
                                                   QStringLiteral("A\\x1B]0;x\\x07b")}));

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
