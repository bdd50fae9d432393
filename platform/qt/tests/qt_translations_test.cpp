// Qt's own texts come out in Chinese once the programs' start-up has loaded Qt's translations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "platform/qt/qt_translations.h"

namespace qz {
namespace {

// A new box on each call takes its text from the translators installed at that moment.
QString ButtonText(QDialogButtonBox::StandardButton which) {
  QDialogButtonBox box(which);
  return box.button(which)->text();
}

TEST(QtTranslations, StandardButtonsSpeakChinese) {
  // English here shows that no translator is active yet, so the Chinese below can come only from
  // the one this test installs.
  ASSERT_EQ(ButtonText(QDialogButtonBox::Ok), QStringLiteral("OK"));
  if (!QFile::exists(QtTranslationsFolder() + QStringLiteral("/qtbase_zh_CN.qm"))) {
    // FAIL() returns from the test, so the skip below is reached only outside CI.
    if (qEnvironmentVariable("CI") == QStringLiteral("true")) FAIL() << "Qt's translations are missing";
    GTEST_SKIP() << "qt6-translations-l10n is not installed (./dev setup installs it)";
  }
  QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr);
  const struct {
    QDialogButtonBox::StandardButton button;
    const char* text;
  } cases[] = {
      {QDialogButtonBox::Ok, "确定"},
      {QDialogButtonBox::Cancel, "取消"},
      {QDialogButtonBox::Open, "打开"},
      {QDialogButtonBox::Save, "保存"},
  };
  // EXPECT rather than ASSERT lets a wrong text still reach the clean-up below.
  for (const auto& c : cases) EXPECT_EQ(ButtonText(c.button), QString::fromUtf8(c.text));
  // The application object outlives this test; a translator left on it would break the "OK" the
  // next test expects.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST(QtTranslations, MissingCatalogueLeavesQtEnglish) {
  const QTemporaryDir empty;
  EXPECT_EQ(InstallQtTranslations(*QCoreApplication::instance(), empty.path()), nullptr);
  EXPECT_EQ(ButtonText(QDialogButtonBox::Ok), QStringLiteral("OK"));
}

}  // namespace
}  // namespace qz
