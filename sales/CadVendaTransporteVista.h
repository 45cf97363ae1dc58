#pragma once
// The pages "Dados CT-e" and "MDF-e" of the sale's transport tab as a view of the sale's CAD_CTE
// and CAD_MDFE rows: their controls, their lookups and the codes those keep pending until the sale is
// saved. What the pages change of the sale itself (its CFOP, its freight, the documents' numbers)
// goes back through TTransporteVenda; the view knows no screen. Both rows are marked views by the
// screen: every write of them, the controls' included, goes to the document's draft of its row.

#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "sales/CadVendaBuscas.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaTransporteEmissao.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class TEdit;
class TDBEdit;
class TDBComboBox;
class TButton;
class TPageControl;
class QWidget;
namespace CadVendaColeta {
struct TRascunhos;
}

// What the pages ask of the sale they belong to.
struct TTransporteVenda {
    std::function<bool()> EmEdicao;                // the sale is being typed
    std::function<void(const QString& uf)> Origem; // the CT-e's origin chosen in that state
    // A row posted: its series and number (PREFIXO_SERIE, PREFIXO_NUMERO) are the sale's.
    std::function<void(const char* prefixo, const TDataSet& linha)> Numero;
    std::function<void()> Frete;               // the CT-e's freight changed
    std::function<rtl::Currency()> TotalBruto; // the sale's gross
    std::function<QString()> ModalidadeFrete;  // the tab's freight modality
    std::function<void(bool editar)> Mostra;   // the tab brought up (editar: the sale in edit)
};

// The pages' controls as their form files make them.
struct TCadVendaTransporteUi {
    TEdit* edtCteNatureza; // the CFOP's nature (read-only)
    TEdit* FlatEdit16;     // "Remetente:"
    TEdit* FlatEdit14;     // "Munic. de Oorigem:"
    TEdit* edtCteUfOrigem;
    TEdit* FlatEdit15; // "Munic. de Destino:"
    TEdit* edtCteUfDestino;
    TEdit* FlatEdit19; // "Motorista:"
    TEdit* edtCteCpfMotorista;
    TDBEdit* edtCteVPrest;       // "Valor de Frete:"
    TDBEdit* edtCteVRec;         // "Valor à Receber:"
    TDBComboBox* cbCteForPag;    // "Forma Pgto:"
    TDBComboBox* cbCteFreteNota; // "Incluir Frete na Venda:"
    TDBEdit* edtCteChaveRef[4];  // the sender's NF-e keys
    TButton* FlatButton25;       // "Fixar esse modelo de frete p/ próximas vendas"
    TDBEdit* edtMdfeContratante; // "CNPJ/CPF Contratante"
    TButton* btnMdfeContratante;
    TEdit* edtMdfeCarregamento; // "Munic. de Carga:"
    TEdit* edtMdfeUfCarregamento;
    TEdit* edtMdfeDestino[10]; // "Munic. de Destino"
    TEdit* edtMdfeUfDestino[10];
    TDBEdit* edtMdfeChave[10]; // "Chave NF-e/CT-e - 01" ...
    TButton* btnMdfeChave[10];
    TEdit* edtMdfeVeiculo[4]; // "Placa Veículo", "Placa Reboque", "Placa Reboq 2", "Placa Reboq 3"
    TEdit* edtMdfeMotorista;  // "Motorista:"
    TEdit* edtMdfeCpfMotorista;
    TDBEdit* edtMdfeCiotNr;     // "Número CIOT"
    TDBEdit* edtMdfeCiotCnpj;   // "CNPJ/CPF CIOT"
    TDBEdit* edtMdfeDtViagem;   // "Dt/Hr Viagem"
    TDBEdit* edtMdfeSegCnpj;    // the insurer's "CNPJ"
    TButton* btnMdfeSeguradora; // "Buscar Seguradora em Outra Venda"

    // The pages' form files loaded for `owner` (the one their data sources are named on) into pages
    // 1 and 2 of `pages`, and the members bound.
    void Monta(QObject* owner, TPageControl& pages);
};

class TCadVendaTransporteVista : public QObject, public TCadVendaTransporteUi {
public:
    TCadVendaTransporteVista(QObject* owner, TDatabase& db, TPageControl& pages, TQuery& cte, TDataSource& cteSource,
                             TQuery& mdfe, CadVendaColeta::TRascunhos& drafts, TTransporteVenda venda);

    // The sale's rows opened for typing; a sale without them gets new ones with their first values.
    void IniciaCte(const QVariant& sale);
    void IniciaMdfe(const QVariant& sale);
    // A page's row is being typed: opened by IniciaCte/IniciaMdfe for the sale in edit.
    bool Aberta(const TDataSet& row) const;
    // Columns of a page's row written through the document's draft; refused unless the row is
    // open, with what the user must do.
    void Grava(TDataSet& row, const TCampos& columns);
    // Before the sale is saved: an open row takes what its controls still hold and its lookups'
    // pending codes, and its number goes to the sale, as a post of it did.
    void AntesDeGravar();
    // The customer's municipality becomes the CT-e's destination.
    void DestinoDoCliente(const QVariant& customer);
    // The checks before a CT-e (cte) or an MDF-e; false after the notice, with the user sent to the
    // field.
    bool Valida(bool cte, const QString& rntrc);
    // What the pages show and keep pending, for the checks and the documents.
    CadVendaTransporte::TCtePagina CtePagina() const;
    CadVendaTransporte::TMdfePagina MdfePagina() const;

    // An access key's edit left: a text that is no valid key is told and keeps the focus.
    void ChaveExit(TDBEdit* edit, const QString& notice = QStringLiteral("CHAVE INVÁLIDA"));
    void MdfeDocumentoExit(TDBEdit* edit);
    void MdfeChave1Exit() { ChaveExit(edtMdfeChave[0], QStringLiteral("Chave inválida, confira o número digitado!")); }

    // The lookups' codes, written into their columns before the sale is saved.
    int CteRemetentePendente = -1;
    int CteOrigemPendente = -1;
    int CteDestinoPendente = -1;
    int CteMotoristaPendente = -1;
    int MdfeCarregamentoPendente = -1;
    int MdfeDestinoPendente[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int MdfeVeiculoPendente[4] = {-1, -1, -1, -1};
    int MdfeMotoristaPendente = -1;

private:
    void Liga();
    void CteAfterScroll();
    void CteDataChange(TField* field);
    void MdfeAfterScroll();
    TCampos MdfePendentes() const;
    QString Recusa(const TDataSet& row) const;
    // Columns of a page's row written, open or not (the reactions of the CT-e's fields follow unless
    // `reage` is false).
    void Escreve(TDataSet& row, const TCampos& columns, bool reage = true);
    bool AbreLinha(TQuery& t, const QVariant& sale, const TCampos& first);
    void OrigemChange();
    void MdfeDestinoChange(int row);
    void MdfeChaveClick(int row);
    void MdfeVeiculoChange(int slot);
    void MdfeContratanteClick();
    void MdfeSeguradoraClick();
    bool Escolhe(TEdit* name, TEdit* extra, int& pending, const CadVendaBuscas::TBusca& lookup);
    void EscolheMotorista(TEdit* name, TEdit* cpf, int& pending);

    TDatabase& db_;
    TPageControl& pages_;
    TQuery& cte_;
    TDataSource& cteSource_;
    TQuery& mdfe_;
    CadVendaColeta::TRascunhos& drafts_;
    TTransporteVenda venda_;
    // Rows that only show the document have no edit state: these say a row is being typed.
    bool cteAberta_ = false;
    bool mdfeAberta_ = false;
};
