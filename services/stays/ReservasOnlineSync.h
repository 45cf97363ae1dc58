#pragma once
// One exchange with the hotel's booking web site, without a widget: the web bookings not yet
// taken become reservations (their customers found by document or created), then every
// reservation not yet sent and every occupied room of an open stay not yet sent is written to the
// site. Each write is committed as it is made; a booking is claimed on the site before its
// reservation is created, so two stations never import it twice.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;
class TZConnection;

namespace ReservasOnlineSync {

struct TOptions {
    int Usuario = 0;
    // State and municipality of a new web customer (the company's, else the installation's).
    QString CodEstado, CodIbge;
    // Called with the position and maximum after each booking, reservation or room handled.
    std::function<void(int position, int maximum)> Progress;
};

struct TResult {
    bool Ok = false;           // false: the exchange stopped on a failure of the site
    QDateTime Inicio;          // when it began
    int Importadas = 0;        // reservations created from web bookings
    int SemApartamento = 0;    // web bookings without a room, marked taken
    int Enviadas = 0;          // reservations sent
    int Ocupados = 0;          // occupied rooms sent
    QStringList NaoImportadas; // each booking left out, with why
};

// Runs one exchange over `remote` (already configured; connected again here and disconnected at
// the end).
TResult Sincroniza(TDatabase& db, TZConnection& remote, const TOptions& options);

// The label's text after an exchange: the time of the last contact, or the failure.
QString Mensagem(const TResult& r);
// The bookings left out, one a line (empty when none).
QString Pendencias(const TResult& r);

// Whether the installation names the site (host, database and user of the section
// "ReservaOnline" of mirav.ini); without them there is nothing to exchange with.
bool Configurado();

// The reservations screen's "F6 - Atualizar": the site's settings from the section
// "ReservaOnline" of mirav.ini, the company's codes, the logged-in user.
TResult Atualizar(const std::function<void(int, int)>& progress = {});

} // namespace ReservasOnlineSync
