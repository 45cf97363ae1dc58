#pragma once
// "Reservas": the hotel's reservations coloured by how close their check-in is, the edit panel of
// the current one with the rooms free in its period, the suggested value, storing and deleting
// (cadReservasRules), the voucher, the exchange with the booking site (ReservasOnlineSync) and a
// reservation turned into a stay through the check-in date dialog and the sale screen.

#include "platform/vcl/Forms.h"
#include "services/stays/ReservasOnlineSync.h"
#include "services/stays/cadReservasRules.h"

#include <QDateTime>
#include <QImage>

#include <functional>
#include <vector>

class TFlatEdit;
class TrelVoucherF;

class TcadReservasF : public TForm {
public:
    explicit TcadReservasF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadReservasF() override;

    TQuery* qryReservas;
    TDataSource* dsReservas;
    TDBGrid* grdReservas;
    TPanel* pnlLegenda;
    TShape *shpHoje, *shpPerdidas, *shpSemana, *shpFuturas;
    TPanel* pnlEdicao;
    TFlatEdit* edtData;    // "Data Reserva"
    TFlatEdit* edtEntrada; // "Entrada*"
    TFlatEdit* edtSaida;   // "Saída*"
    TComboBox* cbCliente;
    TButton* btnNovoCliente; // "N&ovo"
    TComboBox* cbApto;       // chosen from the availability list only
    TButton* btnNovoApto;    // "&Novo"
    TFlatEdit* edtValor;
    TButton* btnCalc;
    TFlatEdit* edtPessoas;
    TEdit* edtObs;
    TComboBox* cbFormaPgto;
    TStringGrid* grdDisponivel;
    TButton *btnCadastrar, *btnAlterar, *btnExcluir, *btnUtilizar, *btnVoucher, *btnAtualizar;
    TLabel* lblAtualizacao;
    TProgressBar* pbAtualizacao;
    QImage Web; // the picture of a row imported from the booking site

    enum class TEstado { Navegando, Inserindo, Editando };
    TEstado Estado() const { return estado_; }

    int User = 0;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // The pause with the bar full before it is hidden.
    std::function<void(int ms)> Espera;
    // Whether the booking site is set up, and one exchange with it.
    std::function<bool()> SiteConfigurado = [] { return ReservasOnlineSync::Configurado(); };
    std::function<ReservasOnlineSync::TResult(const std::function<void(int, int)>&)> Sincroniza =
        [](const std::function<void(int, int)>& p) { return ReservasOnlineSync::Atualizar(p); };
    // Shows the prepared voucher (the report preview by default).
    std::function<void(TrelVoucherF&)> MostraVoucher;

    // The lists read again, the list on `codigo` (the first row when 0 or gone).
    void Carrega(int codigo = 0);
    int ReservaAtual() const; // the list's current RESERVA_CODIGO, 0 when empty
    int Produto() const { return produto_; }
    const std::vector<cadReservasRules::TDisponivel>& Disponiveis() const { return disponiveis_; }
    // The row's colour while the availability list is hidden (clWindow while it shows).
    int CorDaLinha(const QDateTime& entrada) const;

    void btnCadastrarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnUtilizarClick(TObject* Sender);
    void btnVoucherClick(TObject* Sender);
    void btnAtualizarClick(TObject* Sender);
    void btnCalcClick(TObject* Sender);
    void btnNovoClienteClick(TObject* Sender);
    void btnNovoAptoClick(TObject* Sender);
    void ConsultaDisponibilidade();
    // The availability list's row (from 1) becomes the reservation's room.
    void EscolheApto(int row);

private:
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void AjustaEstado();
    void MostraAtual();
    void MostraDisponivel(bool on);
    void EsvaziaApto();
    void CarregaClientes(int escolhido);
    void SelecionaCliente(int codigo);
    void CarregaAptos();
    void SelecionaApto();
    void Grava();
    void EntradaEnter();
    void EntradaExit();
    void SaidaEnter();
    void SaidaExit();
    QDateTime Momento(const TFlatEdit* e) const; // invalid unless IsDateTimeText
    int Cliente() const;

    TDatabase* db_;
    TEstado estado_ = TEstado::Navegando;
    int codigo_ = 0; // the reservation being edited, 0 for a new one
    int produto_ = 0;
    int dias_ = 1;
    QString lembrado_; // the date field's value on entry
    std::vector<cadReservasRules::TCliente> clientes_;
    std::vector<cadReservasRules::TApto> aptos_;
    std::vector<cadReservasRules::TDisponivel> disponiveis_;
    bool carregando_ = false;
};
