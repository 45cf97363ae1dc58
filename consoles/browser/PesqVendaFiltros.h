#pragma once
// The browser's filter panel: the status, preset and rental-state boxes, the period, the month
// tree and the other boxes of the search. It owns its controls and their handlers, builds the
// filter part of the search's typed options and tells the browser when to search through the
// calls of TLigacao; it never holds the form.

#include "consoles/browser/PesqVendaModo.h"
#include "consoles/browser/PesqVendaRules.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QWidget;
class TButton;
class TCheckBox;
class TComboBox;
class TDatabase;
class TEdit;
class TMonthCalendar;
class TRadioButton;
class TTreeView;

class TPesqVendaFiltros {
public:
    struct TLigacao {
        std::function<void()> Pesquisa;       // the search now
        std::function<void()> PesquisaDepois; // the search a moment later
        // The focus to the search text or to the list; false when it cannot take it.
        std::function<bool()> FocoNaPesquisa;
        std::function<bool()> FocoNaGrade;
        std::function<void(const QString& ordem)> Ordena; // the order of the next search
        std::function<PesqVendaRules::TModo()> Modo;
        std::function<QDateTime()> Relogio;
        std::function<QString()> Texto; // the search text
    };

    // The boxes beside the list, made on `dono` where the form's design has them.
    TPesqVendaFiltros(QWidget* dono, TDatabase& db, TLigacao ligacao);
    TPesqVendaFiltros(const TPesqVendaFiltros&) = delete;
    TPesqVendaFiltros& operator=(const TPesqVendaFiltros&) = delete;
    // The preset, period, calendar and rental-state controls (made after the form's bars, as the
    // design orders them), then every handler of the panel.
    void CriaPeriodo();

    // The filter part of the next search.
    void Preenche(PesqVendaRules::TOpcoes& o) const;
    // The captions and boxes of the mode; the company's captions when the browser is made.
    void Aparencia(const PesqVendaRules::TAparencia& a, bool compra);
    void DaEmpresa(PesqVendaRules::TModo modo, const QString& ramo, bool aprovarAPrazo);
    // Runs `marca` with the status boxes' search held.
    void SemPesquisa(const std::function<void()>& marca);
    // The status boxes ticked (only box `so` when given), and "Filtro", with the status boxes'
    // search held.
    void MarcaStatus(std::optional<size_t> so = std::nullopt);
    void MarcaFiltro();
    // The preset choice `k` (its click searches) and whether it is the one chosen.
    void Escolhe(size_t k);
    bool Escolhida(size_t k) const;
    // "Todos os dias" ticked (its click clears the period and searches).
    void TodosOsDias();
    // A purchase showing offers "Vai p/ SPED"; a sale's clears it and, in the special modes, the
    // excluded documents' box.
    void DaDirecao(bool compra, bool especial);
    // "Agrupar": hidden at the first search of the special modes, ticked as given.
    void Agrupa(bool agrupar);
    bool Agrupado() const;
    bool Incremental() const;
    bool TrocasErradas() const;
    // "Check-out de hoje": only the first choice, over `hoje`, without a search.
    void SoOPrimeiro(const QDate& hoje);
    // A late-work counter's click: the rental states and kind of the counter, without a search.
    void DoContador(bool retiradas);
    // The month tree from the database, with today's month selected.
    void MontaArvore();
    // Typing in the search text puts the tree back on its top (on today's month when the text
    // is empty).
    void ArvoreNoTopo(bool textoVazio);
    // "Ocultar/Exibir Filtro2".
    void AlternaFiltro2();
    void PeriodoOk();
    // The legend's state boxes and the two exclusion boxes: in container mode the box of the
    // rows not excluded orders by column 92 over the last month (ticked) or by column 7 over
    // every day (unticked); then the search a moment later and the focus on the list.
    void LegendaClick(bool naoExcluidas);

    // While true the status boxes search on a click; callers clear it around their own ticks.
    bool GrupoAtivo = false;

    std::array<TCheckBox*, 7> cbStatus{};           // the seven status boxes
    TCheckBox* cbTrocasErradas = nullptr;           // " Trocas Erradas" (rentals)
    TCheckBox* cbItensVendidos = nullptr;           // "Pesq. nos itens vendidos"
    TCheckBox* cbAgrupar = nullptr;                 // "Agrupar produtos" / "Agrupar mesmo cliente"
    TCheckBox* cbExtra = nullptr;                   // "  Fatura Locação", "  OS de celulares", "  Não Aprovado"
    TCheckBox* cbExcluidas = nullptr;               // "Excluídas"
    TCheckBox* cbNaoExcluidas = nullptr;            // "Não Exclu."
    TCheckBox* cbVaiSped = nullptr;                 // "Vai p/ SPED"
    TCheckBox* cbTodosOsDias = nullptr;             // "Todos os dias"
    TComboBox* cbDirecao = nullptr;                 // " Entrada/Saída ", hidden
    TComboBox* cbTipoLocacao = nullptr;             // "Todas", "Troca", "Retirada", "Entrega", "Ent/Troca"
    TComboBox* cbTamanho = nullptr;                 // "Tam:"
    TComboBox* cbFiltrarPor = nullptr;              // "Filtrar por data de:"
    TEdit* edtPeriodo = nullptr;                    // "DD/MM/YYYY" or "DD/MM/YYYY A DD/MM/YYYY"
    TEdit* edtFormaPgto = nullptr;                  // the payment text
    TTreeView* tvMeses = nullptr;                   // the month tree (generic mode)
    std::array<TRadioButton*, 7> rbPreset{};        // choice k checks only status box k
    TCheckBox* cbFiltro = nullptr;                  // "Filtro": all seven boxes
    TCheckBox* cbIncremental = nullptr;             // "Incremental"
    TEdit *edtData1 = nullptr, *edtData2 = nullptr; // the period fields "DD/MM/YY"
    TButton* btnOk = nullptr;                       // the period "OK"
    TMonthCalendar* Calendario = nullptr;
    std::array<TCheckBox*, 7> cbEstados{}; // the rental state boxes, by PesqVendaRules::TEstadoLocacao

private:
    void Liga();
    void StatusClick();
    void TodosOsDiasClick();

    QWidget* dono_;
    TDatabase& db_;
    TLigacao ligacao_;
    bool semEventos_ = false;
    int arvoreAtual_ = -1;
};
