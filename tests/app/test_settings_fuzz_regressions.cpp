// Inputs that once made the settings fuzz target fail, replayed through the checks it makes.
#include "apptest.h"
#include "fuzz/settings_checks.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

class TestSettingsFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void keptInputsPassTheFuzzChecks_data() { AddKeptFuzzInputs(QStringLiteral("settings")); }
    void keptInputsPassTheFuzzChecks() {
        QFETCH(QString, path);
        TempDir dir;
        const std::string input = ReadFileBytes(path.toStdString());
        const fuzzcheck::TFinding finding =
            fuzzcheck::CheckSettingsInput(dir.File("tarvo.ini"), input);
        QVERIFY2(finding.empty(), finding.c_str());
    }
};

TARVO_APP_TEST(TestSettingsFuzzRegressions)
#include "test_settings_fuzz_regressions.moc"
