// The sign-in dialog sits on a floor below the account and signs in through these calls, handed to
// it by the dialog facade.

#include "game/features/services/LoginModalDialog.h"
#include "game/hub/save/Account.h"

namespace Framework::Save {

LoginAccountCalls AccountLoginCalls() {
    LoginAccountCalls calls;
    calls.loginFacebook = [](LoginAccountCalls::Done done) { Account::LoginFacebook(std::move(done)); };
    calls.loginGoogle = [](LoginAccountCalls::Done done) { Account::LoginGoogle(std::move(done)); };
    calls.loginDevice = [](LoginAccountCalls::Done done) { Account::LoginDevice(std::move(done)); };
    calls.accountTypeName = [] { return Account::AccountTypeName(Account::AccountType()); };
    calls.setAccountName = [](std::optional<std::string> name) {
        if (name) Account::Save().AccountName = std::move(*name);
        else Account::Save().AccountName.reset();
    };
    return calls;
}

}  // namespace Framework::Save
