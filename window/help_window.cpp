// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The page lives in the resources of a static library, so they are registered explicitly.
static void InitHelpResource() { Q_INIT_RESOURCE(fundwurf); }

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  InitHelpResource();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Katalogformat \u2013 Fundwurf"));
  browser_->setObjectName(QStringLiteral("page"));
  browser_->setOpenExternalLinks(false);
  browser_->setSource(QUrl(QStringLiteral("qrc:/katalogformat.html")));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00DFen"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addWidget(buttons);
  resize(680, 640);
}
