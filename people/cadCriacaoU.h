#pragma once
// The animals of one customer: names, owner, veterinarian, parents, registry numbers, six
// classifications picked from small tables, a birth date and a photo.

#include "catalog/WebCamU.h"
#include "platform/vcl/Forms.h"

#include <QImage>
#include <QSize>

#include <array>

namespace CriacaoRules {
// The size a picture file is drawn at: at most 500 wide, then at most 500 high, each step
// keeping the proportion as a whole-number ratio in millionths.
QSize ScaledPhotoSize(QSize size);
// The photo as the bitmap bytes the table keeps; empty for no picture.
QByteArray PhotoBytes(const QImage& photo);
} // namespace CriacaoRules

class TcadCriacaoF : public TForm, public TWebCamTarget {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadCriacaoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadCriacaoF() override;

    int CustomerCode = -1; // input: the owning customer
    QImage PhotoBitmap;    // the photo a save writes
    bool HasPhoto = false;

    // One classification field: its table, the code picked (-1 when none) and its "NOVO".
    struct TClassField {
        TEdit* Edit = nullptr;
        TButton* Novo = nullptr;
        QString Table, Key, Description;
        QString Caption, Label; // of the register "NOVO" opens (empty: the species register)
        int Code = -1;
        QString EntryText;
    };
    enum { cfEspecie, cfRaca, cfPorte, cfComportamento, cfPelagem, cfCor, cfCount };
    std::array<TClassField, cfCount> Classes;

    QString Mode; // "INCLUINDO" or "ALTERANDO"
    int CurrentCode = -1;

    TPageControl* PageControl1;
    TTabSheet* tsIdentificacao;
    TTabSheet* tsVacinas;
    TTabSheet* tsAnexos;
    TTabSheet* tsAnimais;
    TLabel* lblModo;
    TEdit* edtNome; // "Nome Completo*"
    TEdit* edtApelido;
    TComboBox* cbSexo;
    TMaskEdit* edtNascimento;
    TComboBox* cbStatus;
    TComboBox* cbCastrado;
    TComboBox* cbPedigree;
    TEdit* edtDono;
    TEdit* edtVeterinario;
    TEdit* edtPai;
    TEdit* edtMae;
    TEdit* edtRga;
    TEdit* edtMicrochip;
    TMemo* memObservacao; // "Observações complementares"
    TImage* imgFoto;      // "Foto do Animal"
    TButton* btnCapturar; // "Capturar Imagem"
    TButton* btnExcluirImagem;
    TButton* btnAmpliar;
    TButton* btnArquivo; // loads a picture file
    TDBGrid* dbgLookup;  // the drop-down grid shared by the six classifications
    TQuery* qryLookup;
    TDataSource* dsLookup;
    TDBGrid* dbgAnimais; // page "Animais"
    TQuery* qryAnimais;
    TDataSource* dsAnimais;
    TButton* btnNovo;     // "F2 - NOVO"
    TButton* btnAlterar;  // "F3 - ALTERAR"
    TButton* btnSalvar;   // "F4 - SALVAR"
    TButton* btnCancelar; // "F5 - CANCELAR"
    TButton* btnExcluir;  // "F6 - EXCLUIR"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnExcluirImagemClick(TObject* Sender);
    void btnAmpliarClick(TObject* Sender);
    void btnArquivoClick(TObject* Sender);
    void btnCapturarClick(TObject* Sender);
    // The webcam's picture, at the camera's size, is the photo the next save writes.
    void WebCamPicture(const QImage& picture) override;
    void GravarBanco();
    void CarregarImagemDoRegistroCorrente();
    void LoadPhotoFile(const QString& path);

private:
    void OpenAnimals(const QVariant& locate);
    void LoadCurrentAnimal();
    void NewAnimalDefaults();
    void ButtonsFor(bool existing);
    void ClassEnter(int index);
    void ClassChange(int index);
    void ClassKeyDown(int index, Word& Key);
    void ClassExit(int index);
    void ClassNew(int index);
    void FillLookup(int index);
    void LookupTake();
    void LookupExit();
    void ShowPhoto();
    void SetClassText(int index, const QString& text, int code);
    TDatabase* db_;
    int activeClass_ = -1;
    bool filling_ = false;
    bool loadingList_ = false;
};
