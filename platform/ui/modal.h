#pragma once
// The modal service. Screens run every modal form through showModal(), never through
// QDialog::exec directly, so that tests can install a handler that acts on the form (types,
// presses buttons) and closes it, and every road of a screen runs headless.
namespace zempo::ui {

class Form;

class ModalService {
public:
    virtual ~ModalService() = default;
    // Runs the form modally and returns its modal result.
    virtual int run(Form& form) = 0;
};

// Runs the form modally (its create step first when it has not run) and returns the modal
// result (mrOk, mrCancel, ... or what the form set).
int showModal(Form& form);

// Installs a service (nullptr restores the real one); returns the one it replaces.
ModalService* setModalService(ModalService* service);
ModalService& modalService();

}  // namespace zempo::ui
