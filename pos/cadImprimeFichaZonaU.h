#pragma once
// "Imprimindo": the companion's vouchers, one painted job "MIRAV FICHA" per token (or per show
// unit), on the consumer-receipt printer. Opened by the commission chooser on "F4 - Confirmar";
// the show starts the print and the form closes itself.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QDateTime>

class TcadImprimeFichaZonaF : public TForm {
public:
    explicit TcadImprimeFichaZonaF(QWidget* owner = nullptr);
    ~TcadImprimeFichaZonaF() override;

    TLabel* Label1; // "ENVIANDO IMPRESSÃO"
    TTimer* Timer1; // prints
    TTimer* Timer4; // closes

    // ---- Set by the opener ----
    double Fichas = 0; // tokens per unit
    double Qtde = 0;
    rtl::Currency VlUnit;
    QString Comanda;     // NOTA_MESA
    QString Companion;   // the companion picker's text
    QString PrinterName; // ECF_IMPRESSORA_NFCE
    QString LogoFile = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\corvel.bmp");
    QDateTime Now = QDateTime::currentDateTime();

    int Printed = 0; // vouchers sent

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer4Timer(TObject* Sender);
    // The whole print; an empty text = done, else the failure.
    QString PrintVouchers();
};
