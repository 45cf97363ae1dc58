#pragma once
// The delivery term a driver signs when he receives a block of forms: the title "TERMO DE
// ENTREGA", the declaration with his name, CPF, the company and the block's numbers, the long
// date and the signature line. Two layouts that differ in their frames (the first closed by a
// summary band with a line, the second framed on all four sides), printed one after the other.

#include <QDate>
#include <QString>

class TQRCompositeReport;
class TQuickRep;

namespace relEntregaOS {

struct TTerm {
    QString Driver, Cpf, TradeName, Letter;
    int First = 0, Last = 0;
    QDate Date;
};
// "Eu, " + driver + ",  CPF:" + CPF + ", declaro ... nº " + first + letter + " à " + last + letter ...
QString Declaration(const TTerm& t);
// The long date of the station, every word capitalised.
QString LongDate(const QDate& d);

} // namespace relEntregaOS

class TrelEntregaOSF {
public:
    // `closed`: framed on all four sides, without the summary band (the second layout).
    explicit TrelEntregaOSF(const relEntregaOS::TTerm& term, bool closed = false);
    virtual ~TrelEntregaOSF();
    TrelEntregaOSF(const TrelEntregaOSF&) = delete;
    TrelEntregaOSF& operator=(const TrelEntregaOSF&) = delete;
    TQuickRep* QuickRep1;
};

class TrelEntregaOS2F : public TrelEntregaOSF {
public:
    explicit TrelEntregaOS2F(const relEntregaOS::TTerm& term) : TrelEntregaOSF(term, true) {}
};

namespace relEntregaOS {
// The two layouts in one composite, prepared; false with its error when it cannot be.
bool Prepare(TQRCompositeReport& composite, TrelEntregaOSF& first, TrelEntregaOS2F& second);
} // namespace relEntregaOS
