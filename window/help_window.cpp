// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

// The manual lives in the resources of a static library, so they are registered explicitly.
static void InitHelpResource() { Q_INIT_RESOURCE(fundwurf); }

// Qt's Markdown import sets no padding, shading or image size; without these the tables are
// cramped, code blocks look like text and the screenshot is wider than the window.
static void PolishManual(QTextDocument* document) {
  for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
    if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      QTextTableFormat format = table->format();
      format.setCellPadding(4);
      format.setCellSpacing(0);
      format.setBorder(1);
      format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      format.setBorderCollapse(true);
      format.setBorderBrush(QColor(0xc8, 0xc8, 0xc8));
      table->setFrameFormat(format);
    }
  }
  QTextCursor cursor(document);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
      QTextBlockFormat format;
      format.setBackground(QColor(0xf2, 0xf2, 0xf2));
      cursor.setPosition(block.position());
      cursor.mergeBlockFormat(format);
    }
    for (QTextBlock::iterator f = block.begin(); !f.atEnd(); ++f) {
      QTextImageFormat image = f.fragment().charFormat().toImageFormat();
      if (!image.isValid()) continue;
      image.setWidth(640);
      cursor.setPosition(f.fragment().position());
      cursor.setPosition(f.fragment().position() + f.fragment().length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
  }
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  InitHelpResource();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Handbuch \u2013 Fundwurf"));
  browser_->setObjectName(QStringLiteral("page"));
  browser_->setOpenExternalLinks(false);
  // Markdown as a resource: its images (odds.png) resolve beside it in the resources.
  browser_->setSource(QUrl(QStringLiteral("qrc:/handbuch.md")), QTextDocument::MarkdownResource);
  PolishManual(browser_->document());

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00DFen"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addWidget(buttons);
  resize(820, 720);
}
