// A partida do programa até a janela de venda pintada, e a memória de pico.
#include "medida.h"

#include "platform/pasta.h"

#include <QByteArray>

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// A saída logo depois da primeira pintura vem de ORVIK_SAI_AO_MOSTRAR. A memória de pico
// é a VmHWM do processo lida na parada de saída (ptrace): o ru_maxrss de um filho herda o
// pico do processo que o criou, que aqui é a própria medida com os seus dados.
bool RodaMedindoPico(const QString &executavel, const QStringList &argumentos, double &picoMb)
{
    QList<QByteArray> ambiente;
    for (char **v = environ; *v; ++v) {
        const QByteArray s(*v);
        if (!s.startsWith("ORVIK_PASTA=") && !s.startsWith("QT_QPA_PLATFORM="))
            ambiente << s;
    }
    ambiente << ("ORVIK_PASTA=" + PastaPrograma().toUtf8()) << QByteArray("QT_QPA_PLATFORM=offscreen")
             << QByteArray("ORVIK_SAI_AO_MOSTRAR=1");
    std::vector<char *> envp;
    for (QByteArray &s : ambiente)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    QList<QByteArray> args{executavel.toUtf8()};
    for (const QString &a : argumentos)
        args << a.toUtf8();
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // As mensagens do Qt sem tela não interessam à tabela.
        const int nada = open("/dev/null", O_WRONLY);
        dup2(nada, STDOUT_FILENO);
        dup2(nada, STDERR_FILENO);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int estado = 0;
    if (waitpid(pid, &estado, 0) != pid || !WIFSTOPPED(estado))   // parado no execve
        return false;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void *>(long(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    picoMb = 0;
    while (waitpid(pid, &estado, 0) == pid) {
        if (WIFEXITED(estado) || WIFSIGNALED(estado))
            break;
        long sinal = 0;
        if (estado >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            QFile status(QStringLiteral("/proc/%1/status").arg(pid));
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray &linha : status.readAll().split('\n'))
                    if (linha.startsWith("VmHWM:"))
                        picoMb = linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        } else
            sinal = WSTOPSIG(estado);
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void *>(sinal));
    }
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 && picoMb > 0;
}

namespace {

// Uma volta por iteração: o tempo até o processo sair e o maior pico entre as voltas.
void MedePico(benchmark::State &e, const QString &executavel, const QStringList &argumentos)
{
    Voltas v;
    double pico = 0;
    for (auto _ : e) {
        double mb = 0;
        bool ok = false;
        v.mede(e, [&] { ok = RodaMedindoPico(executavel, argumentos, mb); });
        if (!ok) {
            e.SkipWithError("o processo não saiu bem");
            return;
        }
        pico = std::max(pico, mb);
    }
    v.publica(e);
    e.counters["pico_mb"] = pico;
}

void Partida(benchmark::State &e, const QString &executavel) { MedePico(e, executavel, {}); }

void PartidaOrvik(benchmark::State &e) { Partida(e, ExecutavelOrvik()); }
void PartidaPiso(benchmark::State &e) { Partida(e, ExecutavelPisoPartida()); }

}

void MedeMemoria(benchmark::State &estado, const char *id)
{
    MedePico(estado, QCoreApplication::applicationFilePath(), {QStringLiteral("--janela"), QString::fromLatin1(id)});
}

MEDIDA(PartidaOrvik, "partida")->Iterations(5);
MEDIDA(PartidaPiso, "partida/piso")->Iterations(5);
