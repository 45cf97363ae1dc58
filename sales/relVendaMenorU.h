#pragma once
// The compact print of the open document (companies that print without their logo): no query
// of its own, it prints the sale screen's document, lines, instalments and customer as the
// screen holds them, and leaves those datasets on the rows they stood on.

#include "sales/relVendaMenorRules.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TDataSet;
class TDatabase;
class TQuickRep;
class TQRMemoryRows;
class TQRBand;
class TQRLabel;

// What the prints read of the screen: each column's value and the text its field shows.
struct TVendaTela {
    QVariantMap Venda, VendaTexto, Cliente;
    std::vector<QVariantMap> Itens, ItensTexto; // with the product's NOME_VULGAR, MODELO, COD_BARRAS, PROD_TIPOITEM
    std::vector<QVariantMap> Parcelas;
    QString UsuarioIn, UsuarioOut;           // logins by USUARIO_CODIGO and USUARIO_ENCERROU
    QString Texto(const char* column) const; // VendaTexto, trimmed
    double Numero(const char* column) const;
    QString ClienteTexto(const char* column) const;
    QString NomeCliente() const; // NOME_RAZAO, or FANTASIA when shorter than two characters
    // The instalments for the payment text: received in money, cheque and bank (and card, for
    // the stay prints) less the change.
    std::vector<VendaMenorRules::TParcela> ParcelasPagamento(bool comCartao) const;
};
// A label of the screen prints: its place, caption, weight and size.
TQRLabel* VendaTelaLabel(TQRBand* band, double left, double top, double width, const QString& caption = QString(),
                         bool bold = false, double size = 8);
// A column of the line table of the screen prints: heading, place and alignment.
struct TVendaTelaColuna {
    const char* Caption;
    double Left, Width;
    bool Right;
};
// The bold headings on `title` at `top` and one cell per column on `detail`, in the columns' order.
std::vector<TQRLabel*> VendaTelaColunas(TQRBand* title, double top, TQRBand* detail,
                                        std::initializer_list<TVendaTelaColuna> columns);
// Reads the screen's datasets (lines and instalments walked from the first) and puts each back
// on the row it stood on, its after-scroll handler detached meanwhile.
TVendaTela LeVendaTela(TDatabase& db, TDataSet* venda, TDataSet* itens, TDataSet* parcelas, TDataSet* cliente);

// The point of sale's observation of a sale handed over for its print (VENDA_ENTREGAR_OBS); empty
// when it has none or the sale is gone.
QString ObsDoPdv(TDatabase& db, int sale);

class TrelVendaMenorF {
public:
    TrelVendaMenorF();
    ~TrelVendaMenorF();
    TrelVendaMenorF(const TrelVendaMenorF&) = delete;
    TrelVendaMenorF& operator=(const TrelVendaMenorF&) = delete;

    TQuickRep* QuickRep1;
    QMap<QString, QString> Empresa; // the company row
    bool ImprimirVenda = false;     // the point-of-sale print request
    QString ObsPdv;                 // its VENDA_ENTREGAR_OBS
    // Whether Ctrl is held down, read while the print renders (the keyboard's state by default).
    std::function<bool()> CtrlPressionado;

    int CabecalhosImpressos = 0, PaginasNoResumo = 0;
    double TotalQuantidade = 0;

    void Abre(TVendaTela tela);
    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    TVendaTela tela_;
    std::unique_ptr<TQRMemoryRows> rows_;
};
