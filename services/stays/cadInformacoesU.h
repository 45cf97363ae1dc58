#pragma once
// "Informações": the details of one rental item of the sales browser, corrected and saved with a
// change-log row, and its earlier versions browsed read-only.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "services/stays/cadInformacoesRules.h"
#include "services/stays/relDadosLocacaoU.h"

#include <array>
#include <memory>
#include <vector>

class TFlatEdit;

class TcadInformacoesF : public TForm {
public:
    TcadInformacoesF(QWidget* owner, TDatabase* db);
    ~TcadInformacoesF() override;

    // The browser row; the screen loads it when shown.
    cadInformacoesRules::TLinhaNavegador Linha;
    bool Saved = false;
    cadInformacoesRules::TResultadoOk Resultado;
    // The logged user and the company, taken from the session when the screen is made.
    int Usuario = 0;
    bool Supervisor = false;
    double DescontoMaximo = 100;
    rtl::Currency DiariaExtra;

    TFlatEdit *edtNome, *edtFantasia, *edtEmail, *edtEndereco, *edtBairro, *edtCep, *edtFalarCom, *edtTelefone1,
        *edtTelefone2, *edtObsLocacao, *edtVlCombinado, *edtDias, *edtDiasExtra, *edtValorAtual;
    TMemo* mmoObsCliente;
    TComboBox *cbxTipo, *cbxTamanho;
    TFlatEdit *edtValorPago, *edtCacamba, *edtFormaPgto, *edtDiasPgto, *edtCombinado, *edtUsuario, *edtDia;
    TLabel *lblCriado, *lblVersao, *lblTotal;
    std::vector<TLabel*> lblContainer; // the captions of the fields goods sold by quantity hide (greyed)
    TStringGrid* grdClientes;          // the customer search, under the name
    TStringGrid* grdBairros;           // the neighbourhood list, under "Bairro"
    TRadioButton *rbContem, *rbInicia;
    TButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo, *btnOk, *btnImprimir, *btnAtualizarCadastro;

    void Carrega();
    void btnOkClick();
    void btnImprimirClick();
    void btnAtualizarCadastroClick();
    // The data sheet of the screen's contents, made ready for the preview.
    TDadosFicha Ficha() const;
    void Navega(int passo); // -2 "<<", -1 "<", 1 ">", 2 ">>"
    // The border colour of a field: 255 changed now, fuchsia changed before, else the normal one.
    TColor Borda(cadInformacoesRules::TCampo c) const { return bordas_[size_t(c)]; }
    QString Texto(cadInformacoesRules::TCampo c) const;
    void SetTexto(cadInformacoesRules::TCampo c, const QString& t);
    bool PedeAutorizacao() const { return autorizacao_; }
    void BuscaClientes();         // the search for the name's text, shown under it
    void EscolheCliente(int row); // a row of the search taken into the screen
    std::optional<int> ClienteEscolhido() const { return clienteBusca_; }
    void BuscaBairros();         // the list for the text of "Bairro"
    void EscolheBairro(int row); // a row of the list taken (none: no code)
    int BairroEscolhido() const { return bairro_; }

private:
    TControl* Controle(cadInformacoesRules::TCampo c) const;
    void Marca(cadInformacoesRules::TCampo c, TColor cor);
    void Mostra();
    void Liga(cadInformacoesRules::TCampo c);
    cadInformacoesRules::TDetalhes Tela() const;

    TDatabase* db_;
    cadInformacoesRules::TCarga carga_;
    cadInformacoesRules::TDetalhes antes_;
    std::unique_ptr<cadInformacoesRules::TVersoes> versoes_;
    std::array<TColor, cadInformacoesRules::kCampos> bordas_{};
    std::set<cadInformacoesRules::TCampo> vermelhos_;
    QString entrada_;
    bool autorizacao_ = false;
    std::vector<cadInformacoesRules::TClienteBusca> clientes_;
    std::optional<int> clienteBusca_;
    std::vector<cadInformacoesRules::TBairro> bairros_;
    int bairro_ = -1;
    QString entradaBairro_;
    bool planoAlterado_ = false;
};

namespace cadInformacoesU {

// "TcadInformacoesF", opened by the sales browser on the request of cadInformacoesRules::PedidoInformacoes().
void RegisterScreens();

} // namespace cadInformacoesU
