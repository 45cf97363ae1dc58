#pragma once
// The rentals' console of the browser (the container logistics): the rental menu, its entries'
// state on each opening and the driver, delivery, exchange, withdrawal, monthly plan and note
// actions. It owns its menu; it reads the browser's list and asks it to search again through the
// typed calls of TLista, never through the form. PesqVendaLocacao and SaleDocumentSave write, one
// row per transaction.

#include "consoles/browser/PesqVendaLocacao.h"
#include "consoles/browser/PesqVendaRules.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class TDatabase;
class TMenuItem;
class TPopupMenu;

namespace PesqVendaLocacao {

// How the list is read again after an action.
struct TRecarga {
    enum class TForma {
        Nenhuma,         // only what the flags below ask
        Pesquisa,        // the search again
        MesmaLinha,      // the search again, back on the current row
        MesmaLinhaTodas, // the same, the next daily pass over every row
        SoALinha,        // the same, the daily pass on the current row only
        DiariaDaLinha,   // the daily charges of the current row, then the search on it
        ReleUm,          // the single-row refresh
    };
    TRecarga(TForma forma = TForma::Nenhuma) : Forma(forma) {}
    TForma Forma;
    std::optional<int> Cliente;                             // the list narrowed to this customer first
    std::optional<PesqVendaRules::TCondicaoExtra> Condicao; // a condition for this search only
    bool ForcarDiarias = false;                             // the next pass rewrites every open row
    bool Unidades = false;                                  // then the units panel rebuilt
    bool Atrasadas = false;                                 // then the late-work counters
};

// What the console needs of the browser's list.
struct TLista {
    // The rows of an action: the marked rows in marking order, else the current row; none when
    // the list is empty.
    std::function<std::vector<int>()> Marcadas;
    // The row `linha` (the cursor moved to it; -1: the current row) as read.
    std::function<TLinhaLocacao(int linha)> Le;
    // The cursor on an item; false when it is not listed.
    std::function<bool(const TItemLocacao&)> Posiciona;
    // The rows listed.
    std::function<int()> Quantas;
    std::function<void(const TRecarga&)> Recarrega;
    // The receivables of the current row brought in line with its line.
    std::function<void()> Receber;
    // The pending incremental search stopped (a dialog is about to open).
    std::function<void()> Pausa;
    std::function<QDateTime()> Relogio;
};

// What an opening of the menu reads of the list.
struct TAbertura {
    bool TrocasErradas = false;
    bool GradeVazia = true;
    std::vector<TLinhaLocacao> Linhas; // the rows of the action, in order
};

class TConsole {
public:
    TConsole(QWidget* dono, TDatabase& db, TLista lista);
    ~TConsole();
    TConsole(const TConsole&) = delete;
    TConsole& operator=(const TConsole&) = delete;

    TPopupMenu* Menu() const { return menu_.get(); }
    TMenuItem* Entrada(TEntrada e) const { return entradas_[size_t(e)]; }
    // The entries' captions and enabling for the rows read at this opening.
    void Abre(const TAbertura& a);

    // The customer's record (the registry's notice until its screen registers).
    static void VerCadastro(int cliente);

    void InformarMotorista();
    void AlterarMotorista();
    void DesfazerMotorista();
    void Avisou(bool retirou);
    void ConfirmarEntrega();
    void DesfazerEntrega();
    void AlterarData();
    void AlterarCacamba();
    void EntregasParciais();
    void FazerTroca();
    void FazerRetirada();
    void ConfirmarTroca();
    void DesfazerTroca();
    void DesfazerConfirmacao();
    void VoltarPrazo();
    void ExibirTroca();
    void Mensalidade();
    void TransformarCombinada();
    // "Adicionar na nota fiscal": the goods of the row's item into the user's note-only quote
    // (NotaDestino; NotaDestinoNova when made now), then the sale screen on it.
    void AdicionarNota();

    // The partners of the last row acted on still run.
    bool ParceiraAberta = true;
    // What the last delivery dialogs reported.
    bool EntregaDeProduto = false, EntregaValorZero = false;
    int NotaDestino = 0;
    bool NotaDestinoNova = false;

private:
    bool Vazia() const { return lista_.Quantas() == 0; }
    TLinhaLocacao Atual() const { return lista_.Le(-1); }
    // The rows of the action as read before anything is written.
    std::vector<TLinhaLocacao> Linhas() const;
    void Recarrega(TRecarga::TForma forma) const { lista_.Recarrega(TRecarga(forma)); }
    QDateTime Agora() const;
    // The supervisor gate of the undo actions: the authorising user, 0 when refused.
    int Supervisor() const;

    TDatabase& db_;
    TLista lista_;
    std::unique_ptr<TPopupMenu> menu_;
    std::array<TMenuItem*, kEntradas> entradas_{};
};

} // namespace PesqVendaLocacao
