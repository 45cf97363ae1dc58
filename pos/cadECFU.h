#pragma once
// "Impressoras": the station settings of every cash register (printers, receipt layout, drawer,
// automatic printing and NFC-e, back-office link, card account, series, stock department) and
// the station options of config.ini. Closing always leaves the queue program its reload command.

#include "platform/vcl/Forms.h"

class TcadECFF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadECFF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadECFF() override;

    // ---- Data ------------------------------------------------------------------------------
    TTable* tbECF; // CAD_ECF
    TDataSource* dsECF;
    TQuery* qryCaixas; // station numbers ("Imprimir no caixa:")
    TDataSource* dsCaixas;
    TQuery* qryRetaguarda; // stations by description ("Retaguarda:")
    TDataSource* dsRetaguarda;
    TQuery* qryContas; // the company's bank accounts as shown
    TDataSource* dsContas;
    TQuery* qryDepEstoque; // CAD_DEPESTOQUE by description
    TDataSource* dsDepEstoque;

    // ---- Station row -----------------------------------------------------------------------
    TDBGrid* DBGrid1;              // "Caixa Nr.", "Descrição"
    TDBEdit* edtCaixa;             // "Caixa:" (read-only)
    TDBEdit* edtDescricao;         // "Descrição:"
    TDBMemo* memMsgCupom;          // "Mensagem Cupom"
    TGroupBox* gbGaveta;           // " Impressora Gaveta "
    TDBComboBox* cbImpressora;     // "Impressora:" (ECF_IMPRESSORA_NFISCAL)
    TDBEdit* edtLinhasSaltar;      // "Linhas a saltar após imprimir:"
    TDBEdit* edtMargemEsq;         // "Margem Esq.:"
    TDBComboBox* cbCorteGaveta;    // "Corte / Gaveta:" (ECF_IMPRESSORA)
    TDBEdit* edtPortaCorte;        // "Porta impressora:"
    TDBEdit* edtPortaGavetaSerial; // "Porta Gaveta Serial:"
    TDBEdit* edtPortaGaveta;       // "Porta Gaveta:" (hidden)
    TGroupBox* gbCupom;            // " Impressora Cupom"
    TDBComboBox* cbImpressoraNFCe;
    TGroupBox* gbEntrega; // " Impressora Entrega"
    TDBComboBox* cbImpressoraEntrega;
    TLabel* lblImpressoraFiscal;     // "Impressora Fiscal:" (hidden)
    TLabel* lblPortaComunicacao;     // "Porta Comunicação:" (hidden)
    TComboBox* cbPortaComunicacao;   // the fiscal printer's port (hidden)
    TDBRadioGroup* rgImprimirEm;     // "Imprimir em:" (hidden)
    TDBCheckBox* chkFiscalSoGaveta;  // hidden
    TDBCheckBox* chkImprimeDireto;   // hidden
    TDBCheckBox* chkForcar;          // hidden
    TLabel* lblImpNrCaixa;           // "Imprimir no caixa:" (hidden)
    TDBLookupComboBox* lkImpNrCaixa; // hidden
    TDBLookupComboBox* lkRetaguarda; // "Retaguarda:"
    TDBLookupComboBox* lkContas;     // "Vendas Cartão:"
    TDBEdit* edtSerie;               // "Série:"
    TDBLookupComboBox* lkDepEstoque; // "Depto Estoque:"
    TDBCheckBox* chkTouch;           // "Utiliza Monitor Touch"
    TGroupBox* gbDinheiro;           // " Gaveta Dinheiro "
    TDBCheckBox* chkGavetaFiscal;    // "Marque caso não tenha gaveta"
    TDBCheckBox* chkGavetaSenha;     // "Senha Gaveta"
    TDBEdit* edtLimiteDinheiro;      // "Limite dinheiro cx:"
    TDBCheckBox* chkDetalheNFCe;     // "Imprimir itens via cliente"
    TDBCheckBox* chkAprazoAutomatico;
    TDBCheckBox* chkAprazo1Via;
    TDBCheckBox* chkSoFiscal;
    TDBCheckBox* chkAutomatico;
    TDBCheckBox* chkNfceManha;
    TDBCheckBox* chkNfceATarde;
    TDBCheckBox* chkNfceANoite;
    TDBCheckBox* chkNfceCartao; // "Transmitir Cupom Eletrônico automaticamente no cartão"
    TDBCheckBox* chkNfceSempre;
    TDBCheckBox* chkNfceImpManual; // "Imprimir Manual"
    TDBCheckBox* chkComissao;      // "Cobrar Traxa Garçom"
    TDBEdit* edtTaxa;              // "%"
    TDBEdit* edtTempo;             // "Efetuar logoff no sistema após" ... "segundos"

    // ---- config.ini ------------------------------------------------------------------------
    TGroupBox* gbConfig;
    TComboBox* cbF7;                // "F7 em comanda;"
    TCheckBox* chkFichaSemValor;    // "Ficha sem valor"
    TCheckBox* chkFichaPorFicha;    // "Ficha por Ficha"
    TCheckBox* chkFichaGrupo;       // "Ficha por Grupo"
    TCheckBox* chkDuasVias;         // "Entrega(Z) em 2 vias"
    TCheckBox* chkSenhaAtendimento; // "Ficha senha Painel"
    TCheckBox* chkAvisarSped;       // "Solicitar envio do SPED todo mês"
    TCheckBox* chkCaixaItens;       // "Fechamento caixa c/ itens"
    TEdit* edtMaxComanda;           // "Max.Nr.Comanda:"
    TCheckBox* chkComEntrada;       // "Venda após acesso"
    TCheckBox* chkGerarLog;         // "Salvar log completo"

    TButton* btnNovo;   // "F2 - Novo"
    TButton* btnSalvar; // "F4 - Salvar"

    // Reads the config.ini options into the boxes (off) or writes them and sets the login
    // state's flags (on).
    void GravarLerRegistro(bool write);

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void chkNfceCartaoClick(TObject* Sender);
    void tbECFNewRecord(TDataSet* DataSet);
    void tbECFBeforePost(TDataSet* DataSet);

private:
    void BuildControls();
    void ListKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void LeaveFocusedControl();
    // The card administrators' marks after the user ticked or unticked the NFC-e card box.
    void CardSalesNfce(bool ticked);
    int RegisterNumber() const;
    TDatabase* db_;
    bool cardBusy_ = false;
};

namespace cadECF {
// "TcadECFF" in the main window's registry.
void RegisterScreens();
} // namespace cadECF
