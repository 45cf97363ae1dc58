#pragma once
// The hotel check-out print of the open document: the guest, the stay's dates and the users
// responsible, the lines, the consumption per kind (lodging, minibar, laundry, calls), what was
// paid in part and what is still to pay. It reads the sale screen's datasets as the compact print
// does. The customer variant (TrelPersBrastemF) is built on it.

#include "sales/relVendaMenorU.h"

#include <QImage>
#include <QStringList>

class TQRImage;

class TrelVenda3F {
public:
    TrelVenda3F();
    virtual ~TrelVenda3F();
    TrelVenda3F(const TrelVenda3F&) = delete;
    TrelVenda3F& operator=(const TrelVenda3F&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1;             // the company's logo
    QMap<QString, QString> Empresa; // the company row
    QString Site;                   // the maker's web address at the top right
    QString LoginReserva;           // the login of USUARIO_RESERVA (empty: no reservation line)
    bool SomenteHospedagem = false; // only the lodging in the totals
    // The check-out dialog's summary lines, printed in place of the detail when not empty.
    QStringList Resumo;

    int CabecalhosImpressos = 0, PaginasNoResumo = 0, QuantidadeDiarias = 0;
    double TotalQuantidade = 0;

    void Abre(TVendaTela tela);
    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

protected:
    // variant: the customer variant's changes.
    explicit TrelVenda3F(bool variant);

private:
    void Monta();
    void CarregaLogo();
    bool variant_;
    TVendaTela tela_;
    std::unique_ptr<TQRMemoryRows> rows_;
};
