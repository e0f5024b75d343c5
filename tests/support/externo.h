#pragma once
#include "platform/pasta.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

// Um arquivo de dados aberto por outra ferramenta do SQLite (a API C, sem o Qt e sem a
// camada de dados do programa).
class SqliteExterno {
public:
    explicit SqliteExterno(const char *arquivo)
    {
        sqlite3_open_v2(QFile::encodeName(CaminhoNaPasta(QString::fromLatin1(arquivo))).constData(), &db_,
                        SQLITE_OPEN_READWRITE, nullptr);
    }
    ~SqliteExterno() { sqlite3_close(db_); }
    SqliteExterno(const SqliteExterno &) = delete;
    SqliteExterno &operator=(const SqliteExterno &) = delete;

    // A primeira coluna da primeira linha da instrução, como texto ("" sem linha; "erro: ..." em erro).
    QString texto(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(db_));
        QString r;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else if (rc != SQLITE_DONE)
            r = QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return r;
    }

private:
    sqlite3 *db_ = nullptr;
};

// O modo do diário de um arquivo, visto por uma conexão nova ("delete", "wal").
inline QString ModoDoDiario(const char *arquivo) { return SqliteExterno(arquivo).texto("PRAGMA journal_mode"); }
