#pragma once
// The freight document dialog's rules without a form: the document taken from its access key,
// the ICMS filled from the base, the CFOP by the state of origin, the combos' items.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

namespace cadFrete {

// Number, model and series of the document from its access key, when the typed text holds
// exactly 44 digits; Invalid when their check digit is wrong, Ignored for any other count.
enum class KeyCheck { Ignored, Valid, Invalid };
struct TKeyDocument {
    KeyCheck Check = KeyCheck::Ignored;
    QString Digits;
    int Documento = 0; // digits 26 to 34
    QString Modelo;    // digits 21 and 22
    QString Serie;     // digits 23 to 25
};
TKeyDocument DocumentFromKey(const QString& typed);

// The ICMS of the freight after its base was typed (an empty base is 0): a base with no freight
// value yet gives 12 %, the tax rounded to cents and the freight value of the base; a base of 0
// clears rate and tax; a base with a freight value already filled changes nothing.
struct TIcms {
    rtl::Currency Base;
    double Aliquota = 0;
    rtl::Currency Icms;
    rtl::Currency Valor;
};
TIcms IcmsFromBase(const TIcms& current);

// The freight's CFOP with its first digit for where the goods come from: "6" when the state of
// origin is not the company's (an unknown one included), else "5".
int CfopForOrigin(int cfop, const QString& ufOrigem, const QString& ufEmpresa);

// The items of "Modalidade*" and "Tipo Frete*", in their listed order.
QStringList ModalidadeItems();
QStringList TipoFreteItems();

} // namespace cadFrete
