#pragma once
// The tab "Forma de Pagamento" of a stay or container rental: how the document is paid, in the
// payment codes of the electronic fiscal note, one cached row of CAD_FORMAPGTONFE per payment.
// The rows are written by the document's save and thrown away by its cancel; the view only adds,
// removes and sums them.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;
class TButton;
class TComboBox;
class QObject;
class TDBEdit;
class TDBGrid;
class TDatabase;
class TEdit;
class TMenuItem;
class TPopupMenu;
class TTable;
namespace CadVendaColeta {
struct TRascunhos;
}

namespace CadVendaPgtoNfe {

// The tab's widgets, as its form file lays them out (the payment list is the screen's own combo,
// moved into the tab by the file).
struct TUi {
    TComboBox* cbPgtoNfe = nullptr;
    TDBEdit* edtPgtoTotalLiquido = nullptr; // NOTA_TOT_RESTANTE
    TEdit* edtPgtoValor = nullptr;          // "Valor"
    TEdit* edtPgtoVencimento = nullptr;     // "Vencimento"
    TComboBox* cbAdmCartao = nullptr;       // "Administrador Cartão"
    TComboBox* cbBandeira = nullptr;        // "Bandeira"
    TEdit* edtPgtoAutorizacao = nullptr;    // "Nº Autorização Cartão"
    TButton* btnPgtoAdicionar = nullptr;    // "Adicionar"
    TButton* btnPgtoNovo = nullptr;         // "Novo"
    TEdit* edtTotalPgto = nullptr;          // "Total Pgto"
    TDBGrid* gridPgtoNfe = nullptr;
    TPopupMenu* PopupPgtoNfe = nullptr;
    TMenuItem* mnuPgtoExcluir = nullptr; // "&Excluir"

    // Loads the tab's form file under `page` for `owner` (who names the data source and the combo
    // the file refers to) and finds the widgets.
    void Setup(QObject* owner, QWidget* page);
};

// What the tab asks of the screen that shows it.
struct THost {
    std::function<bool()> Shown;                     // a stay's document, not opened from the sales browser
    std::function<bool()> Editing;                   // the document is being edited
    std::function<QVariant()> NotaFiscal;            // the document's key
    std::function<rtl::Currency()> Resta;            // NOTA_TOT_RESTANTE: what the payments may reach
    std::function<void()> NovoCadastro;              // "Novo": the customer register, for a new administrator
    CadVendaColeta::TRascunhos* Rascunhos = nullptr; // the document's drafts, which the rows only show
};

class TView {
public:
    // `payments` is the document's cached CAD_FORMAPGTONFE rows.
    TView(QObject* owner, QWidget* page, TDatabase& db, TTable* payments, THost host);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // "Total Pgto" from the rows; the inputs start afresh.
    void Soma();
    // The card administrators' list, the one chosen before kept.
    void Administradoras();
    // Any change of the form starts its card and date inputs afresh ("04" after "03" included).
    void FormaMudou();
    // "Adicionar": the inputs checked in order, the row added.
    void Adiciona();
    // "&Excluir": the current row, asked first.
    void Exclui();

    TUi Ui;

private:
    TDatabase& db_;
    TTable* rows_;
    THost host_;
    QStringList cnpjs_; // the administrators' CPF_CNPJ at the combo's positions
};

} // namespace CadVendaPgtoNfe
