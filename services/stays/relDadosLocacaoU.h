#pragma once
// The data sheet of one rental item: what the details screen shows, saved or not, on one page
// with the company's logo.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QVariantMap>

class TQRImage;
class TQRMemo;
class TQuickRep;

struct TDadosFicha {
    QString Nome, Fantasia, Email, Endereco, Cep, FalarCom, Telefone1, Telefone2;
    QString Tipo, Cacamba, ValorAtual, FormaPgto;
    QString ObsLocacao, ObsCliente;
};

class TrelDadosLocacaoF {
public:
    TrelDadosLocacaoF();
    ~TrelDadosLocacaoF();
    TrelDadosLocacaoF(const TrelDadosLocacaoF&) = delete;
    TrelDadosLocacaoF& operator=(const TrelDadosLocacaoF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1; // the company's logo (EMPRESA.IMAGEM)
    TQRMemo *mmoObsLocacao, *mmoObsCliente;

    // The sheet's contents, the company (the data module's when empty), the moment printed and the
    // user's login (the session's when empty).
    void Load(const TDadosFicha& d, const QVariantMap& company = {}, rtl::TDateTime now = 0,
              const QString& login = QString());

private:
    TDadosFicha d_;
    rtl::TDateTime now_ = 0;
    QString login_;
};
