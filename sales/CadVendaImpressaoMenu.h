#pragma once
// The sale's print and send commands: "F8 - Imp.Venda" and its menu (one copy, two copies, the
// second without values, the layouts of other subsystems once registered, "Imprimir Nota Fiscal
// A1"), and "F9 - Imp.Cupom" with the laundry's copies for the customer and for production,
// written as jobs for the queue program of the station's register. It reads the shown sale's
// header; what it needs of the screen besides comes through TImpressaoVenda.

#include "platform/data/DBTables.h"
#include "sales/CadVendaImpressaoRules.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class TButton;
class TMenuItem;
class TPopupMenu;
class TTimer;

struct TImpressaoVenda {
    std::function<QString()> Ramo;                      // the company's line of business
    std::function<QString(const char* column)> Cliente; // a column of the customer's row
    std::function<QSet<int>()> Dentes;                  // the dental chart's marked teeth
};

// The commands, menus and timers the screen's form files make.
struct TCadVendaImpressaoUi {
    TButton* btnImpVenda;            // "F8 - Imp.Venda"
    TButton* btnImpCupom;            // "F9 - Imp.Cupom"
    TPopupMenu* suiPopupMenu3;       // "F8 - Imp.Venda" menu
    TMenuItem* ImprimirVendaem1via1; // "Imprimir Venda em &uma via"
    TMenuItem* relven;               // "Imprimir Venda em &duas Vias"
    TMenuItem* ImprimirVendaemduasVias2SemValor1;
    TMenuItem* MenuItem1;            // "&Imprimir Carnê"
    TMenuItem* ImprimirPromissria1;  // "Imprimir &Promissória"
    TMenuItem* mnuImprimirColunas;   // "Imprimir &Colunas"
    TMenuItem* ImprimirNotaAvulsta1; // "Imprimir Nota Fiscal A1"
    TPopupMenu* suiPopupMenu6;       // the laundry's "F9 - Imp.Cupom" menu
    TMenuItem* MenuItem3;            // "&Imprimir via Cliente"
    TMenuItem* MenuItem4;            // "Imprimir p/  Produção"
    TTimer* TimerClose;              // closes the screen after a print asked from outside
    TTimer* timerhide;               // hides it meanwhile
};

class TCadVendaImpressaoMenu : public QObject, public TCadVendaImpressaoUi {
public:
    // sale: the screen's header row, read only.
    TCadVendaImpressaoMenu(QObject* owner, TDatabase& db, const TCadVendaImpressaoUi& ui, const TDataSet& sale,
                           TImpressaoVenda venda);

    // The layout of another subsystem that "F8 - Imp.Venda" prints for this document and company;
    // empty for the A4 print.
    CadVendaImpressaoRules::TLayoutVenda Layout() const;
    // The layouts and dialogs of later subsystems offered once registered.
    void AtualizaMenu();
    void ImprimeVenda(); // "F8 - Imp.Venda"
    void ImprimeCupom(); // "F9 - Imp.Cupom"
    // The A4 print: one copy, or two in one preview (the second without values). daPesquisa: the
    // sales browser's one copy, its title band shortened when the document has no defect data and
    // its lines ungrouped where the installation says so (kSemAgrupamento).
    void ImprimeA4(bool duasVias, bool segundaSemValor, bool comoF8, bool daPesquisa = false);
    static constexpr const char* kSemAgrupamento = "VendaA4SemAgrupamento";
    int ProximoNumeroA1() const;
    // One CAD_FILA job of the document; false with the error shown when it cannot be written.
    bool GravaFila(const QString& tipo, const QString& soImprime);

private:
    // The laundry's copies, as many jobs as asked; a job that cannot be written stops them.
    void GravaVias(const QString& tipo, const QString& vias, bool espaca);

    TDatabase& db_;
    const TDataSet& sale_;
    TImpressaoVenda venda_;
};
