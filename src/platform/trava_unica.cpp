#include "platform/trava_unica.h"

bool PrendeTravaUnica(QLockFile &trava)
{
    trava.setStaleLockTime(0);
    if (trava.tryLock(0) || trava.error() != QLockFile::LockFailedError)
        return true;
    // Quem segura a trava prende o arquivo enquanto vive.
    return trava.removeStaleLockFile() && trava.tryLock(0);
}
