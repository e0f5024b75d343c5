#include "common/campos.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv)
{
    // A lista dos testes (feita na compilação) não precisa de servidor X.
    bool listando = false;
    for (int i = 1; i < argc; ++i)
        listando = listando || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (listando || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GuardaCaixasNoPrograma();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
