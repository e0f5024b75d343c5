/*
 * Registers a default SQLite VFS copied from the real one whose opens delegate to it and then swap
 * the file's method table for a patched copy. In that copy xWrite returns SQLITE_FULL for any
 * write ending past the current file size.
 */
#include "disco_cheio.h"

#include <sqlite3.h>

#include <map>

namespace {

sqlite3_vfs *vfsReal = nullptr;
sqlite3_vfs vfsCheio;
// Os métodos de cada tipo de arquivo, com a gravação trocada, e os de verdade.
std::map<const sqlite3_io_methods *, sqlite3_io_methods> cheios;
std::map<const sqlite3_io_methods *, const sqlite3_io_methods *> reais;

int GravaSemCrescer(sqlite3_file *f, const void *dados, int quantos, sqlite3_int64 onde)
{
    const sqlite3_io_methods *real = reais.at(f->pMethods);
    sqlite3_int64 tamanho = 0;
    // In an 8192-byte file, 4096 bytes at offset 4096 pass, but at offset 8192 they fail.
    if (real->xFileSize(f, &tamanho) != SQLITE_OK || onde + quantos > tamanho)
        return SQLITE_FULL;
    return real->xWrite(f, dados, quantos, onde);
}

int AbreNoDiscoCheio(sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida)
{
    const int rc = vfsReal->xOpen(vfsReal, nome, f, flags, saida);
    if (rc == SQLITE_OK && f->pMethods) {
        const sqlite3_io_methods *real = f->pMethods;
        // Map nodes keep their address, so files can hold this pointer while other tables are
        // added.
        sqlite3_io_methods &m = cheios[real];
        m = *real;
        m.xWrite = GravaSemCrescer;
        reais[&m] = real;
        f->pMethods = &m;
    }
    return rc;
}

}

DiscoCheio::DiscoCheio()
{
    vfsReal = sqlite3_vfs_find(nullptr);
    vfsCheio = *vfsReal;
    vfsCheio.zName = "disco_cheio";
    vfsCheio.xOpen = AbreNoDiscoCheio;
    instalado_ = sqlite3_vfs_register(&vfsCheio, 1) == SQLITE_OK;
}

DiscoCheio::~DiscoCheio()
{
    if (instalado_)
        sqlite3_vfs_unregister(&vfsCheio);
}
