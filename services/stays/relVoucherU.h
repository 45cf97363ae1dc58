#pragma once
// The voucher of a reservation sent to the guest: the company's picture, the reservation's dates,
// customer, document, e-mail, address, guests, payment and value, the no-show warning and the
// closing line with the login of the user who stored the reservation.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

class TDatabase;
class TQRImage;
class TQuickRep;

namespace relVoucher {

struct TVoucher {
    int Codigo = 0;
    QDateTime Entrada, Saida;
    QString Cliente, Documento, Email, Endereco, Hospedes, FormaPgto;
    rtl::Currency Valor;
    QString Login; // of the user who stored the reservation
};

// The CPF mask for "FÍSICA", the CNPJ mask otherwise.
QString Documento(const QString& tipoCliente, const QString& cpfCnpj);
// Street[, number][, neighbourhood] - municipality/state; the registered neighbourhood first, the
// typed one when there is none.
QString Endereco(const QString& rua, const QString& numero, const QString& bairroCadastro,
                 const QString& bairroDigitado, const QString& municipio, const QString& uf);
// The reservation with its customer and user; false when it is gone.
bool Carrega(TDatabase& db, int codigo, TVoucher& v);

} // namespace relVoucher

class TrelVoucherF {
public:
    // The company is the data module's when empty; `agora` the printing moment ("Data:", "Hora:").
    TrelVoucherF(const relVoucher::TVoucher& v, const QVariantMap& company = {},
                 const QDateTime& agora = QDateTime::currentDateTime());
    ~TrelVoucherF();
    TrelVoucherF(const TrelVoucherF&) = delete;
    TrelVoucherF& operator=(const TrelVoucherF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1; // the company's picture
    QVariantMap Empresa;
};
