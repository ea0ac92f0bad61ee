// Inputs that once made the words fuzz target fail, replayed through the checks it makes.
#include "apptest.h"
#include "fuzz/words_checks.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

class TestWordsFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void keptInputsPassTheFuzzChecks_data() { AddKeptFuzzInputs(QStringLiteral("words")); }
    void keptInputsPassTheFuzzChecks() {
        QFETCH(QString, path);
        const fuzzcheck::TFinding finding =
            fuzzcheck::CheckWordsInput(ReadFileBytes(path.toStdString()));
        QVERIFY2(finding.empty(), finding.c_str());
    }
};

TARVO_APP_TEST(TestWordsFuzzRegressions)
#include "test_words_fuzz_regressions.moc"
