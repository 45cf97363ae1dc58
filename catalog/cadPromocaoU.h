#pragma once
// "Promoção": promotions of a product's unit, box or price row for a period of days, limited to
// some companies or not; the list of those ending today or later, the posters, the printed list
// and the scale load.

#include "catalog/cadPromocaoRules.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QString>
#include <QStringList>

#include <vector>

class TcadPromocaoF : public TForm {
public:
    explicit TcadPromocaoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadPromocaoF() override;

    // Today as the screen sees it (the list and the new promotions' default first day).
    rtl::TDateTime Today;

    TQuery* qryBusca;
    TDataSource* dsBusca;
    TQuery* qryPromocao;
    TDataSource* dsPromocao;
    TLabel* lblBusca;
    TEdit* edtBusca;   // "F2 - Busca:"
    TButton* btnCarga; // "F3 - ENVIAR CARGA BALANÇA"
    TDBGrid* grdBusca;
    TEdit* edtVlNormal;        // "Vlr.Normal", read-only
    TEdit* edtVlPromocao;      // "Vlr.Promoção"
    TEdit* edtInicio;          // "Início"
    TEdit* edtFim;             // "Fim"
    TEdit* edtMaximo;          // "Max."
    TButton* btnAdicionar;     // "F4 - Adicionar"
    TCheckBox* chkManterPreco; // "Manter Últ.Preço"
    TEdit* edtVlPromAlterar;   // "Vlr.Prom." of the listed promotion
    TEdit* edtMaxAlterar;      // "Max." of the listed promotion
    TButton* btnAlterar;       // "F5 - Alterar"
    TDBGrid* grdPromocao;
    TPopupMenu* pmPromocao;
    TMenuItem* miEmpresas;       // "Escolher Empresas"
    TMenuItem* miRemover;        // "Remover da promomoção"
    TRadioGroup* rgFiltro;       // " Filtro "
    TRadioGroup* rgImprimir;     // " Imprimir "
    TCheckBox* chkColorido;      // "Imprimir &Colorido"
    TButton* btnImprimirOferta;  // "F6 - Imprimir Oferta Selecionados"
    TButton* btnImprimirRelacao; // "F7 - Imprimir Relação Completa"
    TTimer* tmBusca;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void edtBuscaChange(TObject* Sender);
    void edtBuscaExit(TObject* Sender);
    void tmBuscaTimer(TObject* Sender);
    void dsBuscaDataChange(TField* Field);
    void dsPromocaoDataChange(TField* Field);
    void btnAdicionarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void miEmpresasClick(TObject* Sender);
    void miRemoverClick(TObject* Sender);
    void pmPromocaoPopup(TObject* Sender);
    void rgFiltroClick(TObject* Sender);
    void btnCargaClick(TObject* Sender);
    void btnImprimirRelacaoClick(TObject* Sender);
    void btnImprimirOfertaClick(TObject* Sender);
    void GridDblClick(TQuery* query);

    // Reads the list again, on the promotion `key` when it is still there.
    void ReadList(int key = 0);
    // The keys of the selected promotions, or the current one when none is selected.
    std::vector<int> SelectedKeys() const;

private:
    void ResetEntry();
    void Search();
    bool CanChangeProducts() const;
    TDatabase* db_;
};

extern TcadPromocaoF* cadPromocaoF;
