#pragma once
// The customer and supplier part of the sale screen: the two picker edits and the drop-down list
// that serves one of them at a time, the walk-in toggle ("*"), the customer's tax warning, what a
// chosen customer brings to the document (its employee, the laundry's fragrance, its limits, the
// fixed plans of its group, the credit strip), the registration buttons beside the edits and the
// partner checks before a fiscal document. The part holds the widgets the form file made for it
// (its Ui, as uic fills one) and the customer list; it writes the chosen codes into the header row
// it is given and reaches the rest of the screen only through TLigacao.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Components.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class TCadClientesF;
class QObject;
using TObject = QObject;

class TCadVendaClienteVista {
public:
    // The widgets of the part, made by the form file.
    struct TUi {
        TLabel* Rotulo = nullptr; // "Cliente*" / "Sem cadastro*"
        TEdit* Cliente = nullptr;
        TEdit* Fornecedor = nullptr;
        TDBGrid* Lista = nullptr; // the drop-down list
        TLabel* Aviso = nullptr;  // the customer's tax warning
        TCheckBox* SemIcmsSt = nullptr;
        TButton* AlterarCliente = nullptr;
        TButton* Historico = nullptr;
        TButton* NovoCliente = nullptr;
        TButton* AlterarFornecedor = nullptr;
        TButton* NovoFornecedor = nullptr;
        TCheckBox* Essencia = nullptr; // the laundry's "Com essência"
        TPanel* Credito = nullptr;     // the strip of the credit figures
        // The fixed plans of the customer's group: the plan edit, its label, "Fixas", "Outras".
        TDBEdit* Plano = nullptr;
        TControl* PlanoRotulo = nullptr;
        TRadioButton* Fixas = nullptr;
        TRadioButton* Outras = nullptr;
        TControl* Data = nullptr; // where a choice sends the focus on
        TControl* Cfop = nullptr;
        TDBMemo* Observacao = nullptr; // its first lines pre-fill a new register
    };
    // What the part asks of the rest of the screen.
    struct TLigacao {
        std::function<void()> TrocaCfop;     // the partner's place may move the CFOP
        std::function<void()> MostraCredito; // the credit strip's figures from Limite()
        std::function<void()> Alterar;       // the shown document opened for editing, when it may be
        std::function<void()> Frente;        // the screen brought back to the front
    };
    // The screen's values the part keeps: the customer's limits, the walk-in mode and the busy flag
    // under which the header's events leave a change alone.
    struct TValores {
        rtl::Currency& LimiteMensal;
        rtl::Currency& Limite;
        bool& SemCadastro;
        bool& Ocupado;
    };

    TCadVendaClienteVista(TDatabase& db, TDataSet& cabecalho, TQuery& lista, const TUi& ui, TLigacao ligacao,
                          TValores valores);
    ~TCadVendaClienteVista();
    TCadVendaClienteVista(const TCadVendaClienteVista&) = delete;
    TCadVendaClienteVista& operator=(const TCadVendaClienteVista&) = delete;

    // A picker's text set without running its change handler.
    static void Texto(TEdit* picker, const QString& text);
    // The customer and supplier of the shown document in their edits (walk-in mode included).
    void MostraParceiros();
    // The shown document's partners, or none shown (`vazio`); the plan edit emptied when the
    // document has no plan, and then, while the plan is shown, "Outras" ticked without its click.
    void Mostra(bool vazio);
    // The plan controls are a sale's (`saida`).
    void PlanoVisivel(bool saida);
    // A new document: no partner shown; then, for a sale, the company's consumer as its customer,
    // the name ready to be typed over.
    void Limpa();
    void Consumidor();
    // A walk-in's name shown in the customer edit.
    void SemCadastroDe(const QString& name);
    // The customer edit takes the focus, its text selected.
    void Foca();
    // The header's customer just chosen: what it brings to the document.
    void AplicaParceiro();
    void EscondeLista();
    // Every active customer in the list, on `code`, quietly.
    bool Reabre(const QVariant& code);
    // The registration on `code` (null: a new register); the code saved there (-1: none) and its name.
    int AbreCadastro(const QVariant& code, std::function<void(TCadClientesF&)> prepare, QString* name = nullptr);
    // The partner checks before an NF-e ("NFE"), a CT-e ("CTE") or an MDF-e ("MDFE"); false after
    // the refusal was told. `transporte` runs the transport pages' own checks, `remetente` is the
    // CT-e's sender.
    bool Valida(const QString& kind, const QString& remetente, const std::function<bool()>& transporte);

private:
    void Liga();
    void LigaCliente();
    bool SobFornecedor() const;
    bool Editando() const;
    void AoEntrar(TObject* sender);
    void Procura(TObject* sender);
    void AoTeclar(TObject* sender, std::uint16_t& key);
    void AoSair(TObject* sender);
    void AlternaSemCadastro(QChar& key);
    void NaLinhaDaLista();
    void NaGrade(std::uint16_t& key);
    void EscolheDaGrade();
    void SaiDaGrade();
    void MostraCadastrado(TEdit* edit, const QString& name, int code);
    void AlteraCadastro(const char* column);
    void NovoCliente();
    void NovoFornecedor();
    void Historico();
    QString Empresa(const char* column) const;

    TDatabase& db_;
    TDataSet& cabecalho_;
    TQuery& lista_;
    TUi ui_;
    TLigacao ligacao_;
    TValores valores_;
    TEdit* dono_ = nullptr; // the edit the list serves
    bool listarTodosClientes_ = false, listarTodosFornecedores_ = false;
};
