// Test entry point: an application object exists, so waits and pumps run as in the program.
// Qt Core only: the mail components and tarvo-cli open no window.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
