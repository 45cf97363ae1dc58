#pragma once
// The units panel of the browser (hotel, parking and container modes): the list of units with
// their pictures, the reserved apartments, the reservation hint at the pointer, the occupancy
// rebuild and the listing's print. It owns its controls and dataset; the browser hears of a
// unit chosen through TLigacao and reads the unit under the cursor through Atual().

#include "consoles/browser/PesqVendaRules.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QWidget;
class TButton;
class TDataSource;
class TDatabase;
class TDBGrid;
class TLabel;
class TPanel;
class TPopupMenu;
class TQuery;
class TTimer;

class TPainelUnidades {
public:
    struct TLigacao {
        std::function<void()> Escolhida; // a double click or Enter on a unit
        std::function<void()> Atualiza;  // "Atualizar"
        std::function<PesqVendaRules::TModo()> Modo;
        std::function<QDateTime()> Relogio;
    };
    // The unit under the cursor.
    struct TUnidade {
        QString Apto;   // PROD_APTO
        QVariant Chave; // PROD_APTO as read
        bool Ocupada = true;
    };

    // Made on `dono`, hidden; `menu` is the units' popup menu.
    TPainelUnidades(QWidget* dono, TDatabase& db, TPopupMenu* menu, TLigacao ligacao);
    ~TPainelUnidades();
    TPainelUnidades(const TPainelUnidades&) = delete;
    TPainelUnidades& operator=(const TPainelUnidades&) = delete;

    // The list of the mode and, in hotel mode, the apartments reserved from today; the rows listed.
    int Abre();
    // The occupancy rebuilt from the stays; a failure is shown.
    void VerificaOcupacao();
    std::optional<TUnidade> Atual() const;
    bool TemFoco() const;
    void Mostra(bool visivel, const QString& titulo);
    bool Visivel() const;
    // The panel beside the list, `extra` pixels shorter.
    void Coloca(int extra);
    // The hint of the unit at the grid's point (x, y), shown at the pointer; cleared by Timer3.
    void HintDaUnidade(int x, int y);

    TPanel* pnlUnidades = nullptr;
    TLabel* lblTituloUnidades = nullptr;
    TButton *btnAtualizarUnidades = nullptr, *btnImprimirUnidades = nullptr; // "Atualizar", "Imprimir"
    TDBGrid* suiDBGrid2 = nullptr;                                           // the units: icon column and "Nº Apto"
    TQuery* qryApartamentos = nullptr;
    TDataSource* dsApartamentos = nullptr;
    QString HintUnidade;          // the reservation hint shown, empty when none
    QLabel* JanelaHint = nullptr; // the browser's own hint window, inside the form
    TTimer* Timer3 = nullptr;     // 3000 ms: the hint's end

private:
    QDate Hoje() const;

    QWidget* dono_;
    TDatabase& db_;
    TLigacao ligacao_;
    QSet<int> reservados_;
    int celulaLinha_ = -1, celulaColuna_ = -1;
};
