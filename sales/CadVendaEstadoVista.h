#pragma once
// What the sale screen shows of its state: the command bar's buttons, the line and money commands,
// the payables pickers and the column menu by the header's state, the header's notices (the NF-e
// number, the cancelled or returned note, the rest or interest edit), the fiscal documents'
// colours, and the commands whose screen is not registered kept off. It holds the widgets the form
// file made for it and shows the answers of CadVendaEstado; it decides nothing itself.

#include "platform/vcl/Components.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaSalvarRules.h"

#include <QString>

class TCadVendaEstadoVista {
public:
    struct TUi {
        TButton* Botoes[15] = {}; // in CadVendaEstado::TBotao's order
        // The line and money commands.
        TButton *LancarColunas = nullptr, *GerarParcelas = nullptr, *Faturar = nullptr, *ExcluirItem = nullptr,
                *DevolvCodigo = nullptr, *DevolvSelecion = nullptr, *IncluirItem = nullptr, *AlterarItem = nullptr;
        TEdit* Seletores[4] = {}; // the payables' pickers
        TLabel* RotulosSeletores[4] = {};
        TMenuItem* Colunas[3] = {}; // including, altering, excluding columns
        TPanel* OrdemLinhas = nullptr;
        TButton* NotasLancar = nullptr;
        // The notices of the shown document.
        TButton* AlterarVencValores = nullptr;
        TLabel* Chave = nullptr;
        TTabSheet *AbaReceber = nullptr, *AbaPagamento = nullptr;
        TLabel *NfeNumero = nullptr, *NfeTitulo = nullptr, *AvisoTexto = nullptr, *Restante = nullptr;
        TPanel* Aviso = nullptr;
        TDBEdit* RestanteEdit = nullptr;
        // The commands that open another subsystem's screen or register.
        TButton *Pesquisar = nullptr, *Receber = nullptr, *Unificar = nullptr, *NovoFuncionario = nullptr,
                *NovoFuncionarioComissao = nullptr, *NovoDepartamento = nullptr;
        // The sale's and the purchase's layouts: the invoice box, what a purchase hides (the validity,
        // the employee, the department), the date moved left, the purchase's fiscal block, the
        // instalments or the payables with its legend.
        TDBCheckBox* Fatura = nullptr;
        TLabel *ValidadeRotulo = nullptr, *DataRotulo = nullptr;
        TDBEdit *Validade = nullptr, *Data = nullptr;
        TControl* SoDaVenda[4] = {}; // the employee's edit, label and button, the department
        TPanel* FiscalCompra = nullptr;
        TDBGrid *Parcelas = nullptr, *Pagar = nullptr;
        TLabel* Paga = nullptr;
        // Where a refused save sends the user, in CadVendaSalvar::TAba's and TFoco's orders.
        TPageControl* Paginas = nullptr;
        TTabSheet* AbasRecusa[3] = {};
        TControl* FocosRecusa[9] = {};
        // The "Receber" page's figures and the instalment-change panel; the fiscal summary.
        TLabel *ValorVenda = nullptr, *Juros = nullptr, *Liquido = nullptr, *SomaParcelas = nullptr;
        TPanel *ParcelasAlterar = nullptr, *ResumoFiscal = nullptr;
        // What an alteration opens: the number, the employee, the freight, the department.
        TControl *Numero = nullptr, *Funcionario = nullptr, *Frete = nullptr, *Departamento = nullptr;
    };

    explicit TCadVendaEstadoVista(const TUi& ui) : ui_(ui) {}

    void Botoes(const CadVendaEstado::TBotoes& botoes);
    // The line order panel and the purchase's "Notas à Lancar", shown even while the screen is busy.
    void Linhas(const CadVendaEstado::TComandos& k);
    // The rest of a state change.
    void Comandos(const CadVendaEstado::TComandos& k);
    // A document shown: its buttons and notices; then, once the screen is no longer busy, the rest.
    void Mostrado(const CadVendaEstado::TMostrado& s);
    void Restante(const CadVendaEstado::TMostrado& s);
    // The fiscal documents' buttons coloured by whether each was issued; a new document's pending.
    void Emitidas(const CadVendaLeituras::TEmitidas& issued);
    void Pendentes();
    // The screen class a command opens; empty when it opens none.
    QString TelaDe(const TButton* button) const;
    // The commands whose screen is not registered go off; the sale's print by its layout's screen
    // (`telaImpressao`, of a shown document).
    void Disponibilidade(const QString& telaImpressao);
    // The layout of the document's direction (CadVendaEstado::Direcao).
    void Direcao(const CadVendaEstado::TDirecao& d);
    // A new document: the last one's figures and fiscal summary gone, the commands of an edit.
    void NovoDocumento();
    // An edit begins: its figures, the instalment-change panel when it has instalments.
    void Edicao(const CadVendaCabecalhoDados::TTotaisEdicao& t, bool parcelas);
    // An alteration begins: the entry controls it opens (CadVendaComandos::Alterar).
    void Alteracao(const CadVendaComandos::TAlterar& a);
    // A refused save: its message, its tab before or after it, the control to correct.
    void Recusa(const CadVendaSalvar::TRecusa& r);

private:
    TButton* Botao(CadVendaEstado::TBotao b) const { return ui_.Botoes[int(b)]; }
    TUi ui_;
    bool compraEscondeu_ = false; // the purchase layout is shown
};
