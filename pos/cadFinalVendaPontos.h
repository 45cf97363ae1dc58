#pragma once
// The loyalty points of a sale ("Deseja pontuar cliente?"): one MOV row handed to a points sink.
// The sink built here appends the row as one line of an outbox file under the data root, readable
// by its owner only, and then writes the empty signal file "pontuar.txt" into "monitoramento" for
// the points program outside this system.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

namespace cadFinalVendaPontos {

struct TMov {
    QDateTime When;      // MOV_DATA
    QString Phone;       // MOV_TELEFONE, digits only
    QString CompanyId;   // EMPRESA_ID
    int UserId = 0;      // USUARIO_ID
    rtl::Currency Value; // MOV_VALOR
};

// The digits of the sale's delivery phone.
QString PhoneDigits(const QString& phone);
// The outbox line: MOV_DATA, MOV_TELEFONE, EMPRESA_ID, USUARIO_ID, MOV_VALOR, MOV_TIPO "PONTUAR"
// and MOV_TRANSMITIDO 0, separated by tabs.
QString Line(const TMov& m);

class TPointsSink {
public:
    virtual ~TPointsSink() = default;
    // Raises rtl::Exception with a message for the user when the row was not handed over.
    virtual void Append(const TMov& m) = 0;
};

class TOutboxSink : public TPointsSink {
public:
    // Windows names, mapped into the data root.
    QString Outbox = QStringLiteral("c:\\rivurudi\\pontos\\pontuar_saida.txt");
    QString Signal = QStringLiteral("c:\\rivurudi\\monitoramento\\pontuar.txt");
    void Append(const TMov& m) override;
};

} // namespace cadFinalVendaPontos
