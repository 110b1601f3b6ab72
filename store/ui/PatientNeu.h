#pragma once
// The new-patient panel: the master data of a patient to add to the database.
#include "store/ui/PatientFormular.h"

class TForm_PatientNeu : public TPatient_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientNeu(QWidget* parent = nullptr);

protected:
    void FormShow() override;
    QString Status_Text() const override;
    void ID_Pruefen(const QString& id_text) override;
    Datenbank::Patient_Stelle Speichern(const Definition::Patient_Satz& p,
                                        std::vector<Definition::Patient_Satz>& liste) override;
};
