/*
 * Gives the rest of the program bare data file names, which banco.cpp joins to the program folder
 * and looks up in the schema before opening or attaching a file.
 */
#pragma once

// Os arquivos de dados da pasta do programa, cada um com a sua única grafia.
namespace Arquivo {
// Plain ASCII with no folder part: the name is read with fromLatin1, and Banco::abre refuses a
// path whose folder is not the program's own.
inline constexpr const char *Esto = "esto.mdb";
inline constexpr const char *E2 = "e2.mdb";
inline constexpr const char *E4 = "e4.mdb";
inline constexpr const char *E13 = "e13.mdb";
inline constexpr const char *Forn = "Forn.mdb";
inline constexpr const char *Movi = "Movi.mdb";
// The mixed case matters: Banco::abre checks the path as spelled here, so on a case-sensitive file
// system "CO.mdb" would be a different file.
inline constexpr const char *CO = "CO.Mdb";
inline constexpr const char *ImpMovi = "ImpMovi.mdb";
inline constexpr const char *Barra = "BARRA.Mdb";
inline constexpr const char *Cada = "cada.mdb";
inline constexpr const char *Cadafor = "Cadafor.Mdb";
inline constexpr const char *Rela = "Rela.Mdb";
inline constexpr const char *Caixa = "Caixa.Mdb";
inline constexpr const char *Dt = "dt.Mdb";
inline constexpr const char *C15 = "C15.Mdb";
inline constexpr const char *C6 = "C6.Mdb";
inline constexpr const char *C7 = "C7.Mdb";
inline constexpr const char *C8 = "C8.Mdb";
inline constexpr const char *Contas = "Contas.Mdb";
inline constexpr const char *Rela2 = "Rela2.Mdb";
inline constexpr const char *Rela3 = "Rela3.Mdb";
inline constexpr const char *Rela14 = "Rela14.Mdb";
inline constexpr const char *Tmp = "TMP.MDB";
inline constexpr const char *Cartao = "cartao.mdb";
inline constexpr const char *Cartao1 = "cartao1.mdb";
inline constexpr const char *Vendas = "Vendas.Mdb";
inline constexpr const char *Total = "TOTAL.Mdb";
inline constexpr const char *X1 = "X1.mdb";
inline constexpr const char *Tike = "TIKE.Mdb";
inline constexpr const char *Cdse = "CDSE.Mdb";
inline constexpr const char *Backup = "backup.Mdb";
// A constant added here opens nothing by itself; without a schema entry, ProcuraArquivo finds no
// definition and the open is refused.
inline constexpr const char *P1x = "p1x.Mdb";
}
